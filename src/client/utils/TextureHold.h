#pragma once
// A batch of textures held for as long as a screen, a scene or a controller's
// opening needs them: the one way the game holds textures beyond a single
// look-up. The batch is taken when the hold is made and given back once, when
// the hold is released, destroyed or its subscription's scope clears. A hold
// released before its load has come in gives the textures back the moment they
// arrive, and its callback never runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Scope.h"
#include "platform/runtime/Subscription.h"

namespace quorvel::utils {

class TextureHold {
 public:
  TextureHold() = default;
  TextureHold(TextureHold&&) noexcept = default;
  // Releases what this held before taking the other's batch.
  TextureHold& operator=(TextureHold&&) noexcept = default;
  TextureHold(const TextureHold&) = delete;
  TextureHold& operator=(const TextureHold&) = delete;
  ~TextureHold() = default;

  void release() { mSubscription.reset(); }
  // Taken and not yet released (the load may still be on its way).
  bool held() const { return mSubscription.active(); }
  const std::vector<std::string>& names() const { return mNames; }
  // Runs `loaded` once the batch is in: at once when it is in already, never
  // once the hold is released. Replaces a callback given before. For a caller
  // that must store the hold before its callback may run.
  void whenLoaded(std::function<void()> loaded);

  // Hands the hold to a scope, which releases it with everything else it
  // holds: `scope += std::move(hold).subscription();`.
  platform::runtime::Subscription subscription() && { return std::move(mSubscription); }

 private:
  friend class TextureHolds;
  struct Record;
  TextureHold(std::shared_ptr<Record> record, std::vector<std::string> names);

  platform::runtime::Subscription mSubscription;
  std::weak_ptr<Record> mRecord;
  std::vector<std::string> mNames;
};

// Makes holds over one store's pair of calls. `load` takes one reference per
// name and calls back once the batch is in; `release` gives them back. When
// this goes, the holds it made become empty: the store goes with it, so there
// is nothing left to give back.
class TextureHolds {
 public:
  using Names = std::vector<std::string>;
  using Load = std::function<void(const Names&, std::function<void()>)>;
  using Release = std::function<void(const Names&)>;

  TextureHolds(Load load, Release release);
  ~TextureHolds();
  TextureHolds(const TextureHolds&) = delete;
  TextureHolds& operator=(const TextureHolds&) = delete;

  // `loaded` runs once the batch is in, unless the hold was released first;
  // when the batch is in already, it runs before this returns.
  TextureHold hold(Names names, std::function<void()> loaded = {});

  // Holds made and not yet given back.
  size_t size() const { return mRecords.size(); }

 private:
  using Record = TextureHold::Record;
  friend struct TextureHold::Record;
  void giveBack(Record& record);

  Load mLoad;
  Release mRelease;
  std::vector<std::shared_ptr<Record>> mRecords;
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::utils
