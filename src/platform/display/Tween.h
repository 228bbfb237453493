#pragma once
// Moves numeric properties of a target by name from their values at the
// tween's start to end values over a time, eased by a transition. A tween
// holds its target weakly: once the target is gone the tween ends quietly,
// calling nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Animatable.h"
#include "platform/display/Transitions.h"
#include "platform/display/Tweenable.h"

namespace platform::display {

class Tween : public Animatable {
 public:
  Tween(std::weak_ptr<Tweenable> target, double time,
        const std::string& transition = Transitions::LINEAR);
  // Aims the tween anew, as if just made: no properties, callbacks, delay,
  // repetition or next tween.
  void reset(std::weak_ptr<Tweenable> target, double time,
             const std::string& transition = Transitions::LINEAR);

  Tween& animate(const std::string& property, double endValue);
  Tween& moveTo(double x, double y) { return animate("x", x).animate("y", y); }
  Tween& scaleTo(double s) { return animate("scaleX", s).animate("scaleY", s); }
  Tween& fadeTo(double a) { return animate("alpha", a); }
  // Unknown names fall back to linear.
  void setTransition(const std::string& name);
  void setTransition(Transition fn) { mTransition = std::move(fn); }

  void setDelay(double seconds);
  double delay() const { return mDelay; }
  int repeatCount = 1;  // 0 repeats for ever
  double repeatDelay = 0;
  bool reverse = false;  // every other repetition runs backwards
  bool roundToInt = false;
  std::function<void()> onStart, onUpdate, onRepeat, onComplete;
  // Handed to the scheduler when this tween completes.
  std::shared_ptr<Tween> nextTween;

  void advanceTime(double seconds) override;
  bool isComplete() const override { return mComplete; }
  bool hasTarget(const Tweenable* t) const;
  // Null once the target is gone.
  std::shared_ptr<Tweenable> target() const { return mTarget.lock(); }
  double totalTime() const { return mTotalTime; }
  double currentTime() const { return mCurrentTime; }
  double progress() const;

 private:
  struct Prop {
    std::string name;
    double start = 0, end = 0;
    // Found in the target's table when the tween starts; null: not moved.
    const TweenProperty* row = nullptr;
  };
  // One cycle's worth of dt; returns the time left over for the next cycle.
  double advanceCycle(double dt);

  std::weak_ptr<Tweenable> mTarget;
  const Tweenable* mTargetRaw;
  double mTotalTime;
  double mCurrentTime = 0;
  double mDelay = 0;
  int mCycle = 0;
  bool mComplete = false;
  Transition mTransition;
  std::vector<Prop> mProps;
};

// Calls a function after a delay in seconds, repeatCount times (0: for ever).
class DelayedCall : public Animatable {
 public:
  DelayedCall(double delay, std::function<void()> fn) : mDelay(delay), mFn(std::move(fn)) {}
  void advanceTime(double seconds) override;
  bool isComplete() const override { return mComplete; }
  // A cancelled call stays in the scheduler until its next turn but never runs.
  void cancel() { mComplete = true; }
  int repeatCount = 1;

 private:
  double mDelay;
  double mCurrent = 0;
  bool mComplete = false;
  std::function<void()> mFn;
};

}  // namespace platform::display
