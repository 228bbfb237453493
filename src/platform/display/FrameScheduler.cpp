#include "platform/display/FrameScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/runtime/Trace.h"

namespace platform::display {

void FrameScheduler::add(std::shared_ptr<Animatable> object) {
  if (!object || contains(object.get())) return;
  mObjects.push_back(std::move(object));
}

void FrameScheduler::remove(const Animatable* object) {
  for (auto& o : mObjects)
    if (o.get() == object) o.reset();
}

bool FrameScheduler::contains(const Animatable* object) const {
  return std::any_of(mObjects.begin(), mObjects.end(),
                     [object](const auto& o) { return o.get() == object; });
}

void FrameScheduler::removeTweens(const Tweenable* target) {
  if (!target) return;
  for (auto& o : mObjects)
    if (auto* t = dynamic_cast<Tween*>(o.get()); t && t->hasTarget(target)) o.reset();
}

bool FrameScheduler::containsTweens(const Tweenable* target) const {
  return std::any_of(mObjects.begin(), mObjects.end(), [target](const auto& o) {
    auto* t = dynamic_cast<Tween*>(o.get());
    return t && t->hasTarget(target);
  });
}

void FrameScheduler::purge() {
  for (auto& o : mObjects) o.reset();
}

size_t FrameScheduler::size() const {
  return std::count_if(mObjects.begin(), mObjects.end(), [](const auto& o) { return o != nullptr; });
}

std::shared_ptr<DelayedCall> FrameScheduler::delayCall(double seconds, std::function<void()> fn) {
  auto call = std::make_shared<DelayedCall>(seconds, std::move(fn));
  add(call);
  return call;
}

std::shared_ptr<Tween> FrameScheduler::tween(
    std::weak_ptr<Tweenable> target, double seconds,
    std::initializer_list<std::pair<const char*, double>> props, const std::string& transition) {
  auto t = std::make_shared<Tween>(std::move(target), seconds, transition);
  for (auto& [name, value] : props) t->animate(name, value);
  add(t);
  return t;
}

void FrameScheduler::advanceTime(double seconds) {
  mElapsed += seconds;
  // Only what was there when the frame began runs in it.
  const size_t count = mObjects.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Animatable> o = mObjects[i];
    if (!o) continue;
    try {
      o->advanceTime(seconds);
    } catch (const std::exception& e) {
      platform::runtime::trace(std::string("frame callback error: ") + e.what());
      remove(o.get());
      continue;
    } catch (...) {
      platform::runtime::trace("frame callback error: unknown exception");
      remove(o.get());
      continue;
    }
    if (o->isComplete()) {
      remove(o.get());
      if (auto* t = dynamic_cast<Tween*>(o.get()); t && t->nextTween) add(t->nextTween);
    }
  }
  std::erase(mObjects, nullptr);
}

}  // namespace platform::display
