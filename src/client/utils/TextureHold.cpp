/*
 * Tracks each batch of textures in a record that TextureHolds owns and the handle refers to only
 * weakly. Two flags, arrived and released, decide who gives the batch back: cancel does when the
 * load is in, otherwise the load's callback does on arrival. Either way giveBack drops the record
 * from the list, so a batch is returned once.
 */
#include "client/utils/TextureHold.h"

#include <algorithm>
#include <utility>

namespace quorvel::utils {

struct TextureHold::Record : platform::runtime::Cancellable {
  TextureHolds* owner = nullptr;
  TextureHolds::Names names;
  std::function<void()> loaded;
  bool arrived = false;
  bool released = false;

  void cancel() override {
    if (released) return;
    released = true;
    // Not in yet: the arrival gives it back (the store counts a batch only
    // once it is in).
    if (arrived) owner->giveBack(*this);
  }
  bool active() const override { return !released; }
};

TextureHold::TextureHold(std::shared_ptr<Record> record, std::vector<std::string> names)
    : mSubscription(std::weak_ptr<platform::runtime::Cancellable>(record)),
      mRecord(record),
      mNames(std::move(names)) {}

void TextureHold::whenLoaded(std::function<void()> loaded) {
  auto record = mRecord.lock();
  if (!record || record->released) return;
  if (!record->arrived) {
    record->loaded = std::move(loaded);
    return;
  }
  if (loaded) loaded();
}

TextureHolds::TextureHolds(Load load, Release release)
    : mLoad(std::move(load)), mRelease(std::move(release)) {}

TextureHolds::~TextureHolds() {
  mScope.clear();
  // The flag makes a later cancel return before it uses owner, which would dangle by then.
  for (auto& record : mRecords) record->released = true;
}

TextureHold TextureHolds::hold(Names names, std::function<void()> loaded) {
  auto record = std::make_shared<Record>();
  record->owner = this;
  record->names = names;
  record->loaded = std::move(loaded);
  mRecords.push_back(record);
  TextureHold out(record, std::move(names));
  // mLoad may call back before it returns, so the record is already listed and the handle built.
  mLoad(record->names, mScope.guard([this, record] {
    if (record->arrived) return;
    record->arrived = true;
    if (record->released) {
      giveBack(*record);
      return;
    }
    if (auto loaded = std::exchange(record->loaded, {})) loaded();
  }));
  return out;
}

void TextureHolds::giveBack(Record& record) {
  auto it = std::find_if(mRecords.begin(), mRecords.end(),
                         [&](const std::shared_ptr<Record>& r) { return r.get() == &record; });
  if (it == mRecords.end()) return;
  // Keep the record alive until the store is done with its names.
  auto keep = std::move(*it);
  // Erased before mRelease runs, so a nested or second call finds no record and releases nothing
  // twice.
  mRecords.erase(it);
  if (mRelease) mRelease(keep->names);
}

}  // namespace quorvel::utils
