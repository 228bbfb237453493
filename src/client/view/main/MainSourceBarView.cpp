#include "client/view/main/MainSourceBarView.h"

#include "platform/display/Touch.h"

namespace quorvel::view {

namespace display = platform::display;

MainSourceBarView::MainSourceBarView() : MainBarView(Key) {}

void MainSourceBarView::initEvent() {
  MainBarView::initEvent();
  if (!control()) return;
  // The buttons on the bar are touches on it too.
  controlScope() += control()->addEventListener(display::EVENT_TOUCH, [this](display::Event& e) {
    auto& touch = static_cast<display::TouchEvent&>(e);
    if (touch.getTouch(control().get(), display::TouchPhase::Began)) {
      if (onHeadBeginTouch) onHeadBeginTouch();
    } else if (touch.getTouch(control().get(), display::TouchPhase::Ended)) {
      if (onHeadEndTouch) onHeadEndTouch();
    }
  });
}

}  // namespace quorvel::view
