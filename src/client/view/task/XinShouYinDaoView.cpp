/*
 * Shows one line of text and turns touches on the whole dialog into single taps. initSubControls
 * readies the text area and lays a nearly transparent quad behind the other children; initEvent
 * then follows one finger through mTouchId, where -1 means that no finger is followed.
 */
#include "client/view/task/XinShouYinDaoView.h"

#include "client/Constants.h"
#include "platform/display/Quad.h"
#include "platform/display/Touch.h"

namespace quorvel::view::task {

XinShouYinDaoView::XinShouYinDaoView() : View(Key) { mLayer = Constants::LayerUI2; }

void XinShouYinDaoView::initSubControls() {
  // Read-only: the lines wrap inside the area and it takes no focus.
  mTexTArea_WenZi->setWordWrap(true);
  mTexTArea_WenZi->touchable = false;
  mTouchId = -1;
  // A tap anywhere on the dialog counts, between its pictures too.
  if (control()) {
    // The quad starts at the control's origin, so its size adds the content's offset: x 10 and
    // width 300 make it 310 wide.
    const auto b = control()->getBounds(control().get());
    auto area = std::make_shared<platform::display::Quad>(b.x + b.width, b.y + b.height, 0);
    area->alpha = 0.01;
    control()->addChildAt(area, 0);
  }
}

void XinShouYinDaoView::initEvent() {
  View::initEvent();
  if (!control()) return;
  controlScope() += control()->addEventListener(
      platform::display::EVENT_TOUCH, [this](platform::display::Event& e) {
        auto* touchEvent = dynamic_cast<platform::display::TouchEvent*>(&e);
        if (!touchEvent) return;
        for (const auto& t : touchEvent->touches()) {
          if (t.phase == platform::display::TouchPhase::Began && mTouchId < 0) {
            mTouchId = t.id;
          } else if (t.phase == platform::display::TouchPhase::Ended && t.id == mTouchId) {
            // Freed before the callback, so the next finger down starts a new tap.
            mTouchId = -1;
            if (onTouchEnd) onTouchEnd();
          }
        }
      });
}

void XinShouYinDaoView::setDialogText(const std::string& text) { mTexTArea_WenZi->setText(text); }

std::string XinShouYinDaoView::dialogText() const { return mTexTArea_WenZi->text(); }

}  // namespace quorvel::view::task
