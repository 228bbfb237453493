/*
 * Runs a light round the slots of a wheel by tweening one number, the position. The tween reaches
 * the wheel through the property table, whose setter is setPos, and setPos turns the position into
 * a slot for onSlot. Only one run exists at a time, because start first stops the previous one.
 */
#include "client/view/event/Wheel.h"

#include <cmath>

#include "platform/display/DisplayFramework.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/Transitions.h"
#include "platform/display/Tween.h"

namespace quorvel::view::event {

const platform::display::TweenProperties& Wheel::tweenProperties() const {
  // One table serves all wheels: the accessors capture nothing and get the wheel as an argument.
  static const platform::display::TweenProperties table(
      "Wheel", nullptr,
      {platform::display::TweenProperties::accessor<Wheel>(
          "wheelPos", [](const Wheel& w) { return static_cast<double>(w.pos()); },
          [](Wheel& w, double v) { w.setPos(v); })});
  return table;
}

void Wheel::setPos(double v) {
  const int whole = static_cast<int>(std::trunc(v));
  mPos = whole;
  // The second addition keeps negative positions in range: 13 gives 5, and -3 gives -3 + 8 = 5.
  if (onSlot) onSlot(((whole % Slots) + Slots) % Slots);
}

void Wheel::start(int target, std::function<void()> done) {
  stop();
  setPos(0);
  mTurning = true;
  // The wheel must be owned by a shared_ptr, or this weak pointer is empty and the completion
  // returns early.
  auto tween = std::make_shared<platform::display::Tween>(weak_from_this(), Seconds,
                                                          platform::display::Transitions::EASE_OUT);
  // Circuits is a multiple of Slots, so it leaves the final slot unchanged: target 3 runs to 83,
  // and 83 mod 8 is 3.
  tween->animate("wheelPos", target + Circuits);
  std::weak_ptr<Wheel> self = weak_from_this();
  tween->onComplete = [self, done = std::move(done)] {
    auto wheel = self.lock();
    if (!wheel) return;
    // Cleared before done is called, so done sees a resting wheel and may start the next run.
    wheel->mTurning = false;
    wheel->mTween.detach();
    if (done) done();
  };
  mTween = platform::display::DisplayFramework::current()->scheduler().add(tween);
}

void Wheel::stop() {
  mTween = {};
  mTurning = false;
}

}  // namespace quorvel::view::event
