#include "platform/display/FrameScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/runtime/Trace.h"

namespace platform::display {

struct FrameScheduler::Entry final : platform::runtime::Cancellable,
                                     std::enable_shared_from_this<Entry> {
  std::shared_ptr<Animatable> object;
  const Tweenable* tweenTarget = nullptr;  // for tweens: the target when added
  size_t targetSlot = 0;                   // where byTarget[tweenTarget] keeps it
  std::weak_ptr<Core> core;
  bool removed = false;

  void cancel() override;
  bool active() const override { return !removed && !core.expired(); }
};

struct FrameScheduler::Core {
  std::vector<std::shared_ptr<Entry>> entries;
  std::unordered_map<const Animatable*, Entry*> byObject;
  // The tweens of each target, in no order; each entry knows its slot, so
  // taking one off costs the same however many share the target.
  std::unordered_map<const Tweenable*, std::vector<Entry*>> byTarget;
  size_t removed = 0;
  bool advancing = false;
  bool closed = false;  // the scheduler is gone: a frame in progress stops

  void indexTarget(Entry& e) {
    auto& tweens = byTarget[e.tweenTarget];
    e.targetSlot = tweens.size();
    tweens.push_back(&e);
  }
  void unindex(Entry& e) {
    byObject.erase(e.object.get());
    if (!e.tweenTarget) return;
    auto it = byTarget.find(e.tweenTarget);
    if (it == byTarget.end()) return;
    auto& tweens = it->second;
    // Not there when removeTweens took its target's whole list first.
    if (e.targetSlot >= tweens.size() || tweens[e.targetSlot] != &e) return;
    tweens[e.targetSlot] = tweens.back();
    tweens[e.targetSlot]->targetSlot = e.targetSlot;
    tweens.pop_back();
    if (tweens.empty()) byTarget.erase(it);
  }
  void compact() {
    if (removed == 0) return;
    std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    removed = 0;
  }
};

void FrameScheduler::Entry::cancel() {
  if (removed) return;
  removed = true;
  auto c = core.lock();
  if (c) c->unindex(*this);
  // The frame that runs this object holds its own reference, so a callback
  // that removes its own object finishes safely. The object goes last: its
  // release may cancel (and compact) other entries, and this one may be
  // gone by then.
  std::shared_ptr<Animatable> released = std::move(object);
  if (!c) return;
  ++c->removed;
  if (!c->advancing && c->removed * 2 > c->entries.size()) c->compact();
}

FrameScheduler::FrameScheduler() : mCore(std::make_shared<Core>()) {}

FrameScheduler::~FrameScheduler() {
  mCore->closed = true;
  purge();
}

Subscription FrameScheduler::add(std::shared_ptr<Animatable> object) {
  if (!object) return {};
  if (auto it = mCore->byObject.find(object.get()); it != mCore->byObject.end())
    return Subscription(
        std::weak_ptr<platform::runtime::Cancellable>(it->second->shared_from_this()));
  auto entry = std::make_shared<Entry>();
  if (auto* t = dynamic_cast<Tween*>(object.get())) {
    if (auto target = t->target()) entry->tweenTarget = target.get();
  }
  entry->object = std::move(object);
  entry->core = mCore;
  mCore->byObject.emplace(entry->object.get(), entry.get());
  if (entry->tweenTarget) mCore->indexTarget(*entry);
  mCore->entries.push_back(entry);
  return Subscription(std::weak_ptr<platform::runtime::Cancellable>(entry));
}

void FrameScheduler::remove(const Animatable* object) {
  if (auto it = mCore->byObject.find(object); it != mCore->byObject.end()) it->second->cancel();
}

bool FrameScheduler::contains(const Animatable* object) const {
  return mCore->byObject.count(object) != 0;
}

void FrameScheduler::removeTweens(const Tweenable* target) {
  if (!target) return;
  auto it = mCore->byTarget.find(target);
  if (it == mCore->byTarget.end()) return;
  // Held, not pointed at: cancelling one may compact the others away.
  std::vector<std::shared_ptr<Entry>> found;
  found.reserve(it->second.size());
  for (Entry* e : it->second) found.push_back(e->shared_from_this());
  mCore->byTarget.erase(it);
  for (auto& e : found) e->cancel();
}

bool FrameScheduler::containsTweens(const Tweenable* target) const {
  if (!target) return false;
  auto it = mCore->byTarget.find(target);
  if (it == mCore->byTarget.end()) return false;
  for (Entry* e : it->second) {
    auto* t = dynamic_cast<const Tween*>(e->object.get());
    if (t && t->hasTarget(target)) return true;
  }
  return false;
}

void FrameScheduler::purge() {
  auto entries = std::move(mCore->entries);
  mCore->entries.clear();
  mCore->byObject.clear();
  mCore->byTarget.clear();
  mCore->removed = 0;
  // Every entry is marked before any object goes: releasing one may cancel
  // another.
  for (auto& e : entries) e->removed = true;
  for (auto& e : entries) e->object.reset();
}

size_t FrameScheduler::size() const { return mCore->entries.size() - mCore->removed; }

Subscription FrameScheduler::delayCall(double seconds, std::function<void()> fn) {
  return add(std::make_shared<DelayedCall>(seconds, std::move(fn)));
}

std::shared_ptr<Tween> FrameScheduler::tween(
    std::weak_ptr<Tweenable> target, double seconds,
    std::initializer_list<std::pair<const char*, double>> props, const std::string& transition) {
  auto t = std::make_shared<Tween>(std::move(target), seconds, transition);
  for (auto& [name, value] : props) t->animate(name, value);
  add(t).detach();
  return t;
}

void FrameScheduler::advanceTime(double seconds) {
  mElapsed += seconds;
  std::shared_ptr<Core> core = mCore;  // a callback may destroy the scheduler
  const bool outer = !core->advancing;
  core->advancing = true;
  // Only what was there when the frame began runs in it.
  const size_t count = core->entries.size();
  for (size_t i = 0; i < count && i < core->entries.size(); ++i) {
    std::shared_ptr<Entry> entry = core->entries[i];
    if (entry->removed) continue;
    std::shared_ptr<Animatable> o = entry->object;
    try {
      o->advanceTime(seconds);
    } catch (const std::exception& e) {
      platform::runtime::trace(std::string("frame callback error: ") + e.what());
      entry->cancel();
      continue;
    } catch (...) {
      platform::runtime::trace("frame callback error: unknown exception");
      entry->cancel();
      continue;
    }
    if (core->closed) break;  // the callback destroyed the scheduler
    if (o->isComplete()) {
      entry->cancel();
      if (auto* t = dynamic_cast<Tween*>(o.get()); t && t->nextTween) add(t->nextTween).detach();
    }
  }
  if (outer) {
    core->advancing = false;
    core->compact();
  }
}

}  // namespace platform::display
