/*
 * Drives a numeric stepper through real touches on a stage and through simulated time. The fixture
 * wires four buttons, a label and a slider to the stepper, and a listener on the slider turns
 * every change into a signed difference. A test holds a button for some milliseconds and compares
 * the recorded differences with the expected run of steps, so both the timing and the size of the
 * steps are checked at once.
 */
#include "client/view/components/NumericStepperWrap2.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/objects/StageFixture.h"
#include "platform/display/Stage.h"
#include "platform/display/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

using platform::display::TouchPhase;
using quorvel::view::components::NumericStepperWrap2;

namespace {

class StepperTest : public motion_test::StageFixture {
 protected:
  StepperTest() {
    slider->setSize(300, 20);
    // The maximum leaves room for growing steps: the first test climbs to 300200, and a clamp on
    // the way would distort the differences.
    slider->setMaximum(1e9);
    // The buttons land at x 50, 100, 150 and 200, each 40 wide, so the gaps of 10 keep a touch on
    // one button only.
    int x = 0;
    for (auto* b : {&plus, &minus, &max, &min}) {
      *b = std::make_shared<platform::ui::Button>();
      (*b)->setSize(40, 40);
      (*b)->x = x += 50;
      (*b)->y = 100;
      stage().addChild(*b);
    }
    stage().addChild(slider);
    stepper.setBtnInc(plus);
    stepper.setBtnDec(minus);
    stepper.setBtnMax(max);
    stepper.setBtnMin(min);
    stepper.setLabel(label);
    stepper.setInitStep(100);
    stepper.initEvent();
    // The difference must be taken before last is overwritten, otherwise each entry would be 0.
    changes = slider->addEventListener(platform::ui::EVENT_CHANGE, [this](auto&) {
      deltas.push_back(slider->value() - last);
      last = slider->value();
    });
  }
  void touch(const platform::ui::Button& b, TouchPhase phase, int64_t id = 1) {
    stage().processTouch(id, phase, b.x + 20, b.y + 20, 0);
  }
  // The moves of a hold of ms on the button.
  std::vector<double> hold(const platform::ui::Button& b, int64_t ms) {
    // Only the differences are cleared; last and the slider keep their values, so a second hold
    // goes on from where the first ended.
    deltas.clear();
    touch(b, TouchPhase::Began);
    advance(ms);
    touch(b, TouchPhase::Ended);
    return deltas;
  }
  static std::vector<double> steps(std::initializer_list<std::pair<int, double>> runs) {
    std::vector<double> out;
    for (auto [n, step] : runs) out.insert(out.end(), n, step);
    return out;
  }

  std::shared_ptr<platform::ui::Slider> slider = std::make_shared<platform::ui::Slider>();
  std::shared_ptr<platform::ui::Button> plus, minus, max, min;
  std::shared_ptr<platform::ui::Label> label = std::make_shared<platform::ui::Label>();
  // Built from slider, which therefore has to be declared above it.
  NumericStepperWrap2 stepper{slider};
  platform::runtime::Subscription changes;
  std::vector<double> deltas;
  double last = 0;
};

TEST_F(StepperTest, AHeldPlusActsAtOnceThenFrom250msEvery50msGrowingTenfold) {
  // Before 250 ms: the first step only.
  EXPECT_EQ(hold(*plus, 240), steps({{1, 100}}));
  // A step at 250 ms and each 50 ms after: 10 of 100, 9 of 1000, 9 of 10000, then 100000.
  EXPECT_EQ(hold(*plus, 250 + 28 * 50), steps({{10, 100}, {9, 1000}, {9, 10000}, {2, 100000}}));
  // Released and pressed again: back to the initial step.
  EXPECT_EQ(hold(*plus, 100), steps({{1, 100}}));
  EXPECT_EQ(hold(*minus, 300), steps({{3, -100}}));
  EXPECT_FALSE(stepper.repeating());
  EXPECT_EQ(label->text(), std::to_string(static_cast<int64_t>(slider->value())));
}

TEST_F(StepperTest, OnlyTheFirstHeldButtonRepeatsAndADisabledButtonStopsIt) {
  touch(*plus, TouchPhase::Began, 1);
  touch(*minus, TouchPhase::Began, 2);  // ignored while plus is held
  // 300 ms gives steps at 0, 250 and 300 ms, all of them from plus.
  advance(300);
  EXPECT_EQ(deltas, steps({{3, 100}}));
  plus->setEnabled(false);
  advance(50);
  EXPECT_FALSE(stepper.repeating());
  advance(500);
  EXPECT_EQ(deltas, steps({{3, 100}}));
  touch(*minus, TouchPhase::Ended, 2);  // not the followed touch
  touch(*plus, TouchPhase::Ended, 1);
  // A disabled button does nothing when pressed.
  EXPECT_EQ(hold(*plus, 500), std::vector<double>{});
}

TEST_F(StepperTest, MaximumAndMinimumButtonsSetTheSliderAndTheLabelShowsItsWholePart) {
  // The fraction tells cutting from rounding: 1234.75 would round to 1235, but the label has to
  // read 1234.
  slider->setMaximum(1234.75);
  max->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
  EXPECT_EQ(slider->value(), 1234.75);
  EXPECT_EQ(label->text(), "1234");
  min->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
  EXPECT_EQ(label->text(), "0");
  // Once the events are disposed, the maximum button no longer reaches the slider, which stays at
  // the 0 set by the minimum button.
  stepper.disposeEvent();
  max->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
  EXPECT_EQ(slider->value(), 0);
}

}  // namespace
