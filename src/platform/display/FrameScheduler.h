#pragma once
// Moves tweens, delayed calls and clips on by the seconds of each frame.
// Objects added during a frame start with the next one. A callback that
// throws is traced; the object that threw is dropped and the others go on.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Animatable.h"
#include "platform/display/Tween.h"

namespace platform::display {

class FrameScheduler {
 public:
  void add(std::shared_ptr<Animatable> object);
  void remove(const Animatable* object);
  bool contains(const Animatable* object) const;
  // Every tween whose target is this object.
  void removeTweens(const Tweenable* target);
  bool containsTweens(const Tweenable* target) const;
  void purge();

  std::shared_ptr<DelayedCall> delayCall(double seconds, std::function<void()> fn);
  std::shared_ptr<Tween> tween(std::weak_ptr<Tweenable> target, double seconds,
                               std::initializer_list<std::pair<const char*, double>> props,
                               const std::string& transition = Transitions::LINEAR);

  void advanceTime(double seconds);
  double elapsedTime() const { return mElapsed; }
  size_t size() const;

 private:
  std::vector<std::shared_ptr<Animatable>> mObjects;
  double mElapsed = 0;
};

}  // namespace platform::display
