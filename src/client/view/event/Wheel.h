#pragma once
// The turning light of a prize wheel of eight slots: a 5-second ease-out run
// of a position from 0 to the target plus 80, each whole value lighting the
// slot value mod 8, so that the light runs about twenty circuits and stops
// on the target's slot. Stopping takes the run off without its completion.
#include <functional>
#include <memory>

#include "platform/display/Tweenable.h"
#include "platform/runtime/Subscription.h"

namespace quorvel::view::event {

class Wheel : public platform::display::Tweenable, public std::enable_shared_from_this<Wheel> {
 public:
  static constexpr int Slots = 8;
  static constexpr int Circuits = 80;
  static constexpr double Seconds = 5;

  // Each new whole position, as a slot 0 to 7.
  std::function<void(int slot)> onSlot;

  void start(int target, std::function<void()> done);
  void stop();
  bool turning() const { return mTurning; }
  int pos() const { return mPos; }
  void setPos(double v);

  const platform::display::TweenProperties& tweenProperties() const override;

 private:
  int mPos = 0;
  bool mTurning = false;
  platform::runtime::Subscription mTween;
};

}  // namespace quorvel::view::event
