#include "client/view/chat/XiTongGongGaoView.h"

#include "client/Constants.h"
#include "platform/ui/Label.h"

namespace quorvel::view {

XiTongGongGaoView::XiTongGongGaoView() : View(Key) {
  mLayer = Constants::LayerMiddle;
  mTransitionIn = TRANSITION_NONE;
  mTransitionOut = TRANSITION_NONE;
  mBatchCloseFlags = 0;
  touchable = false;
}

XiTongGongGaoView::~XiTongGongGaoView() = default;

void XiTongGongGaoView::initSubControls() {
  control()->touchable = false;
  // The text shows only inside the strip.
  control()->clipRect = platform::display::Rect{0, 0, control()->width(), control()->height()};
  mLabel_GongGao->touchable = false;
  mLabel_GongGao->setHtmlText({});
  mTimer.stop();
  showStrip(false);
}

void XiTongGongGaoView::disposeSubControls() { mTimer.stop(); }

double XiTongGongGaoView::stripWidth() const {
  const auto& root = control();
  return root && root->clipRect ? root->clipRect->width : 0;
}

void XiTongGongGaoView::showMsg(const std::string& text) {
  // Nothing scrolls without the strip.
  if (!mLabel_GongGao.bound()) return;
  mLabel_GongGao->x = stripWidth();
  mLabel_GongGao->setSize(0, 0);  // as wide as its text
  mLabel_GongGao->setHtmlText(text);
  mLabel_GongGao->field().layout();
  showStrip(true);
  mTimer.startRepeating(TickMs, [this] { tick(); });
}

void XiTongGongGaoView::tick() {
  mLabel_GongGao->x -= StepPoints;
  if (mLabel_GongGao->x + mLabel_GongGao->width() <= 0) {
    mLabel_GongGao->setHtmlText({});
    mTimer.stop();
    showStrip(false);
  }
}

// Between texts the marquee stays open but shows nothing: an empty strip
// over the city would be a bar with nothing to say.
void XiTongGongGaoView::showStrip(bool shown) { control()->visible = shown; }

}  // namespace quorvel::view
