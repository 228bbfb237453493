/*
 * Turns button presses into slider values; the slider holds the value and nothing here copies it.
 * initEvent ties the buttons and the slider to handlers, so these must be set before it, and since
 * handlers add up, disposeEvent belongs between two calls. A press goes through onStepTouch to act
 * and starts the timer, whose ticks call act again until release. The label is written only on the
 * slider's change event.
 */
#include "client/view/components/NumericStepperWrap2.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/display/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace quorvel::view::components {

namespace display = platform::display;
using platform::ui::Button;

namespace {
// The whole part, saturated instead of overflowing.
int64_t wholePart(double v) {
  // The negated test also catches NaN, which fails every ordering comparison and gives 0 here.
  // Both bounds lie just inside the int64_t range, so the cast below cannot overflow. Rounding is
  // downward: -1.5 gives -2.
  if (!(v > -9.2e18)) return v != v ? 0 : INT64_MIN;
  if (v > 9.2e18) return INT64_MAX;
  return static_cast<int64_t>(std::floor(v));
}
}  // namespace

NumericStepperWrap2::NumericStepperWrap2(std::shared_ptr<platform::ui::Slider> slider)
    : mSlider(std::move(slider)) {}

NumericStepperWrap2::~NumericStepperWrap2() { disposeEvent(); }

void NumericStepperWrap2::setMaximum(double value) {
  if (mSlider) mSlider->setMaximum(value);
}

void NumericStepperWrap2::setMinimum(double value) {
  if (mSlider) mSlider->setMinimum(value);
}

double NumericStepperWrap2::value() const { return mSlider ? mSlider->value() : 0; }

void NumericStepperWrap2::setValue(double value) {
  if (mSlider) mSlider->setValue(value);
}

void NumericStepperWrap2::setInitStep(double step) { mInitStep = mStep = step; }

void NumericStepperWrap2::initEvent() {
  for (const auto& step : {std::pair{mBtnInc.get(), true}, {mBtnDec.get(), false}}) {
    platform::ui::Button* button = step.first;
    const bool increase = step.second;
    if (!button) continue;
    mEvents +=
        button->addEventListener(display::EVENT_TOUCH, [this, button, increase](display::Event& e) {
          if (auto* touch = dynamic_cast<display::TouchEvent*>(&e))
            onStepTouch(*touch, *button, increase);
        });
  }
  if (mBtnMax)
    mEvents += mBtnMax->addEventListener(platform::ui::EVENT_TRIGGERED, [this](display::Event&) {
      if (mSlider) mSlider->setValue(mSlider->maximum());
    });
  if (mBtnMin)
    mEvents += mBtnMin->addEventListener(platform::ui::EVENT_TRIGGERED, [this](display::Event&) {
      if (mSlider) mSlider->setValue(mSlider->minimum());
    });
  if (mSlider)
    mEvents += mSlider->addEventListener(platform::ui::EVENT_CHANGE,
                                         [this](display::Event&) { showValue(); });
}

void NumericStepperWrap2::disposeEvent() {
  mEvents.clear();
  mRepeatTimer.stop();
  // Forgets a press in progress; a leftover id would make onStepTouch refuse new presses after the
  // next initEvent.
  mTouchId = -1;
  mRepeatButton = nullptr;
}

void NumericStepperWrap2::onStepTouch(display::TouchEvent& event, Button& button, bool increase) {
  const display::Touch* touch = event.getTouch(&button);
  if (!touch) return;
  if (touch->phase == display::TouchPhase::Began) {
    // One button repeats at a time; a disabled one does nothing.
    if (mTouchId != -1 || !button.isEnabled()) return;
    mTouchId = touch->id;
    mRepeatButton = &button;
    mRepeatIncreases = increase;
    mTicks = 0;
    act(increase);
    mRepeatTimer.startRepeating(RepeatDelayMs, [this] { onTick(); });
  } else if (touch->phase == display::TouchPhase::Ended && touch->id == mTouchId) {
    release();
  }
}

void NumericStepperWrap2::onTick() {
  // Ticks 1 to 4 pass idle, and the fifth, 250 ms after the press, is the first to act.
  if (++mTicks <= IdleTicks) return;
  // Only the timer stops here. The touch id stays taken, so no other button starts until this
  // finger lifts and release runs.
  if (!mRepeatButton || !mRepeatButton->isEnabled()) {
    mRepeatTimer.stop();
    return;
  }
  act(mRepeatIncreases);
}

void NumericStepperWrap2::act(bool increase) {
  if (mSlider) mSlider->setValue(mSlider->value() + (increase ? mStep : -mStep));
  // The counter adds up the distance since the press and is not cleared when the step grows. From
  // a step of 1, ten moves bring it to 10 and the step becomes 10; nine more bring it to 100 and
  // the step becomes 100.
  mStepCounter += mStep;
  if (mStepCounter == 10 * mStep) mStep = mStepCounter;
}

void NumericStepperWrap2::release() {
  mTouchId = -1;
  mRepeatButton = nullptr;
  mRepeatTimer.stop();
  // Counter and step go back together, or the next press would speed up at the wrong point.
  mStepCounter = 0;
  mStep = mInitStep;
}

void NumericStepperWrap2::showValue() {
  if (mLabel && mSlider) mLabel->setText(std::to_string(wholePart(mSlider->value())));
}

}  // namespace quorvel::view::components
