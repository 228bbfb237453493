#pragma once
// Drives a slider from plus, minus, maximum and minimum buttons and shows
// its whole value in a label. Holding plus or minus acts at once, then, from
// 250 ms on, every 50 ms (a platform timer, so it goes on while the display
// is paused), and speeds up: with the initial step s it moves by s ten
// times, then by 10·s nine times, then by 100·s nine times, and so on. One
// button repeats at a time; the repeat stops when its touch ends or when the
// button becomes disabled while held.
//
// The owner sets the controls, then calls initEvent; disposeEvent (or the
// stepper's end) removes every handler and stops the timer.
#include <cstdint>
#include <memory>

#include "platform/runtime/Scope.h"
#include "platform/runtime/Timers.h"

namespace platform::display {
class TouchEvent;
}
namespace platform::ui {
class Button;
class Label;
class Slider;
}  // namespace platform::ui

namespace quorvel::view::components {

class NumericStepperWrap2 {
 public:
  static constexpr int64_t RepeatDelayMs = 50;
  // Ticks of the repeat timer that pass before the first repeat.
  static constexpr int IdleTicks = 4;

  explicit NumericStepperWrap2(std::shared_ptr<platform::ui::Slider> slider);
  ~NumericStepperWrap2();
  NumericStepperWrap2(const NumericStepperWrap2&) = delete;
  NumericStepperWrap2& operator=(const NumericStepperWrap2&) = delete;

  void setBtnInc(std::shared_ptr<platform::ui::Button> button) { mBtnInc = std::move(button); }
  void setBtnDec(std::shared_ptr<platform::ui::Button> button) { mBtnDec = std::move(button); }
  void setBtnMax(std::shared_ptr<platform::ui::Button> button) { mBtnMax = std::move(button); }
  void setBtnMin(std::shared_ptr<platform::ui::Button> button) { mBtnMin = std::move(button); }
  void setLabel(std::shared_ptr<platform::ui::Label> label) { mLabel = std::move(label); }

  void setMaximum(double value);
  void setMinimum(double value);
  double value() const;
  void setValue(double value);
  // The initial step and the current one.
  void setInitStep(double step);
  double step() const { return mStep; }
  bool repeating() const { return mRepeatTimer.running(); }

  void initEvent();
  void disposeEvent();

 private:
  void onStepTouch(platform::display::TouchEvent& event, platform::ui::Button& button,
                   bool increase);
  void onTick();
  void act(bool increase);
  void release();
  void showValue();

  std::shared_ptr<platform::ui::Slider> mSlider;
  std::shared_ptr<platform::ui::Button> mBtnInc, mBtnDec, mBtnMax, mBtnMin;
  std::shared_ptr<platform::ui::Label> mLabel;
  int64_t mTouchId = -1;
  platform::runtime::Timer mRepeatTimer;
  // The button being held and what it does.
  platform::ui::Button* mRepeatButton = nullptr;
  bool mRepeatIncreases = true;
  int mTicks = 0;
  double mInitStep = 1;
  double mStepCounter = 0;
  double mStep = 1;
  platform::runtime::Scope mEvents;
};

}  // namespace quorvel::view::components
