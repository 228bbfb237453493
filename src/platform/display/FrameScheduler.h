#pragma once
// Moves tweens, delayed calls and clips on by the seconds of each frame.
// Objects added during a frame start with the next one. A callback that
// throws is traced; the object that threw is dropped and the others go on.
// Every registration knows its slot: adding, removing and finishing n objects
// costs O(n), with removed slots compacted once per frame.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display/Animatable.h"
#include "platform/display/Tween.h"
#include "platform/runtime/Subscription.h"

namespace platform::display {

using platform::runtime::Subscription;

class FrameScheduler {
 public:
  FrameScheduler();
  ~FrameScheduler();
  FrameScheduler(const FrameScheduler&) = delete;
  FrameScheduler& operator=(const FrameScheduler&) = delete;

  // Adds an object until it completes; resetting the subscription takes it
  // off again (detach() leaves it to run on its own). Adding an object that
  // is already here keeps its place and returns another handle to it. A
  // tween's target is read when it is added.
  Subscription add(std::shared_ptr<Animatable> object);
  void remove(const Animatable* object);
  bool contains(const Animatable* object) const;
  // Every tween whose target is this object.
  void removeTweens(const Tweenable* target);
  bool containsTweens(const Tweenable* target) const;
  void purge();

  Subscription delayCall(double seconds, std::function<void()> fn);
  // Makes and adds a tween, which the scheduler keeps until it ends (or
  // removeTweens); the tween is returned to be set up further.
  std::shared_ptr<Tween> tween(std::weak_ptr<Tweenable> target, double seconds,
                               std::initializer_list<std::pair<const char*, double>> props,
                               const std::string& transition = Transitions::LINEAR);

  void advanceTime(double seconds);
  double elapsedTime() const { return mElapsed; }
  size_t size() const;

 private:
  struct Core;
  struct Entry;
  std::shared_ptr<Core> mCore;
  double mElapsed = 0;
};

}  // namespace platform::display
