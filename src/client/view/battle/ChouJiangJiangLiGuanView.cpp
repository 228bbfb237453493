/*
 * Runs a highlight round a ring of slots until it stops on a chosen one. startWheel hands a Spin
 * to the frame scheduler, which turns the time passed into a step count and moves the light
 * through setWheelPos. The subscription mSpin doubles as the spinning flag: while it is held,
 * close() does nothing.
 */
#include "client/view/battle/ChouJiangJiangLiGuanView.h"

#include <cmath>

#include "client/Constants.h"
#include "platform/display/Animatable.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/FrameScheduler.h"

namespace quorvel::view {

namespace {

// The spin as the frame scheduler drives it.
class Spin final : public platform::display::Animatable {
 public:
  Spin(ChouJiangJiangLiGuanView& wheel, int target, std::function<void()> done)
      : mWheel(wheel), mTarget(target), mDone(std::move(done)) {}
  void advanceTime(double seconds) override {
    if (mOver) return;
    // Capping the time makes the last step exact, even after a long frame.
    mTime = std::min(mTime + seconds, ChouJiangJiangLiGuanView::SpinSeconds);
    mWheel.setWheelPos(ChouJiangJiangLiGuanView::positionAt(mTime, mTarget));
    if (mTime >= ChouJiangJiangLiGuanView::SpinSeconds) {
      mOver = true;
      if (auto done = std::move(mDone)) done();
    }
  }
  bool isComplete() const override { return mOver; }

 private:
  ChouJiangJiangLiGuanView& mWheel;
  int mTarget;
  std::function<void()> mDone;
  double mTime = 0;
  bool mOver = false;
};

}  // namespace

ChouJiangJiangLiGuanView::ChouJiangJiangLiGuanView() : View(Key) {
  mLayer = Constants::LayerUI2;
  addPreloadResource("choujiang");
  setModal(true, 0, 0.01);
}

int ChouJiangJiangLiGuanView::positionAt(double seconds, int target) {
  const double t = std::clamp(seconds / SpinSeconds, 0.0, 1.0);
  const double eased = 1 - std::pow(1 - t, 3);
  // For target 3 the run is 83 steps: at 2.5 s the easing gives 0.875, so step 72 on slot 0; at 5
  // s step 83 on slot 3.
  return static_cast<int>(eased * (target + ExtraSteps));
}

void ChouJiangJiangLiGuanView::initSubControls() {
  mLight = std::make_shared<platform::ui::ImageLoader>();
  mLight->setSourceName("ui_light");
  mLight->setSize(104, 104);
  mLight->blendMode = platform::display::BlendMode::Add;
  mLight->touchable = false;
}

void ChouJiangJiangLiGuanView::disposeSubControls() {
  // The spin stops first, so it cannot move a light that is going away.
  mSpin.reset();
  if (mLight) mLight->removeFromParent(true);
  mLight.reset();
  mWheelPos = 0;
}

void ChouJiangJiangLiGuanView::setWheelPos(int pos) {
  mWheelPos = pos;
  if (!mLight) return;
  auto& slot = mImg[static_cast<size_t>(highlightedSlot())];
  // The light overhangs the slot by 6 at the left and top.
  mLight->x = slot->x - 6;
  mLight->y = slot->y - 6;
}

void ChouJiangJiangLiGuanView::startWheel(int target, std::function<void()> onComplete) {
  if (mLight) mImg_Dikuang->addChild(mLight);
  setWheelPos(0);
  auto* display = platform::display::DisplayFramework::current();
  if (!display) return;
  mSpin = display->scheduler().add(
      std::make_shared<Spin>(*this, target, whileBuilt([this, done = std::move(onComplete)] {
        // Letting go before done() lets the callback close the view.
        mSpin.detach();
        if (done) done();
      })));
}

void ChouJiangJiangLiGuanView::close(ViewCallback onClosed) {
  if (isLottering()) return;
  View::close(std::move(onClosed));
}

}  // namespace quorvel::view
