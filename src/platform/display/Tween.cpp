#include "platform/display/Tween.h"

#include <algorithm>
#include <cmath>

namespace platform::display {
namespace {
// Runs a copy: the callback may reset or re-aim its own tween (handing it back
// to a pool does), which would destroy the function while it runs.
void callCopy(const std::function<void()>& fn) {
  auto copy = fn;
  copy();
}
}  // namespace

Tween::Tween(std::weak_ptr<Tweenable> target, double time, const std::string& transition)
    : mTarget(std::move(target)), mTotalTime(std::max(0.0001, time)) {
  auto t = mTarget.lock();
  mTargetRaw = t.get();
  setTransition(transition);
}

void Tween::reset(std::weak_ptr<Tweenable> target, double time, const std::string& transition) {
  mTarget = std::move(target);
  auto t = mTarget.lock();
  mTargetRaw = t.get();
  mTotalTime = std::max(0.0001, time);
  mCurrentTime = 0;
  mDelay = 0;
  mCycle = 0;
  mComplete = false;
  mProps.clear();
  setTransition(transition);
  repeatCount = 1;
  repeatDelay = 0;
  reverse = false;
  roundToInt = false;
  onStart = onUpdate = onRepeat = onComplete = nullptr;
  nextTween.reset();
}

Tween& Tween::animate(const std::string& property, double endValue) {
  for (auto& p : mProps)
    if (p.name == property) {
      p.end = endValue;
      return *this;
    }
  mProps.push_back({property, 0, endValue});
  return *this;
}

void Tween::setTransition(const std::string& name) {
  mTransition = Transitions::get(name);
  if (!mTransition) mTransition = Transitions::get(Transitions::LINEAR);
}

void Tween::setDelay(double seconds) {
  mCurrentTime = mCurrentTime + mDelay - seconds;
  mDelay = seconds;
}

bool Tween::hasTarget(const Tweenable* t) const { return mTargetRaw == t && !mTarget.expired(); }

double Tween::progress() const {
  double r = std::clamp(mCurrentTime / mTotalTime, 0.0, 1.0);
  return mTransition(r);
}

void Tween::advanceTime(double dt) {
  // Time past the end of a cycle carries into the next one; a loop, so that
  // a long frame over a short repeating tween costs no stack.
  for (double carry = advanceCycle(dt); carry > 0;) carry = advanceCycle(carry);
}

double Tween::advanceCycle(double dt) {
  if (mComplete || dt < 0) return 0;
  auto target = mTarget.lock();
  if (!target) {
    mComplete = true;
    return 0;
  }
  double previous = mCurrentTime;
  double rest = mTotalTime - mCurrentTime;
  double carry = dt > rest ? dt - rest : 0;
  mCurrentTime += dt;
  if (mCurrentTime <= 0 || previous >= mTotalTime) return 0;

  if (previous <= 0 && mCurrentTime > 0 && mCycle == 0) {
    // Start values are read when the tween actually starts, after its delay;
    // the properties are looked up once then, not at every frame.
    const TweenProperties& table = target->tweenProperties();
    for (auto& p : mProps) {
      p.row = table.find(p.name);
      p.start = p.row ? p.row->get(*target) : 0;
    }
    if (onStart) callCopy(onStart);
  }

  double ratio = std::min(mTotalTime, mCurrentTime) / mTotalTime;
  bool backwards = reverse && (mCycle % 2 == 1);
  double r = backwards ? 1 - ratio : ratio;
  // The ends are exact, whatever rounding the easing does there.
  double eased = r <= 0 ? 0 : r >= 1 ? 1 : mTransition(r);
  for (auto& p : mProps) {
    double v = p.start + (p.end - p.start) * eased;
    if (roundToInt) v = std::round(v);
    if (p.row) p.row->set(*target, v);
  }
  if (onUpdate) onUpdate();

  if (previous < mTotalTime && mCurrentTime >= mTotalTime) {
    if (repeatCount == 0 || repeatCount > 1) {
      mCurrentTime = -repeatDelay;
      ++mCycle;
      if (repeatCount > 1) --repeatCount;
      if (onRepeat) callCopy(onRepeat);
    } else {
      mComplete = true;
      carry = 0;
      if (onComplete) callCopy(onComplete);
    }
  }
  return carry;
}

void DelayedCall::advanceTime(double dt) {
  if (mComplete) return;
  mCurrent += dt;
  while (!mComplete && mCurrent >= mDelay) {
    mCurrent -= mDelay;
    if (repeatCount != 0 && --repeatCount == 0) mComplete = true;
    if (mFn) mFn();
    if (mDelay <= 0) break;  // one call per frame for a zero delay
  }
}

}  // namespace platform::display
