/*
 * Plays a queue of spoken lines on a dimmed modal overlay above the rest of the screen. Lines go
 * in through addContent, showing the view brings up the first, and a touch ending on it brings the
 * next. mNext holds the index of the line to come, so it is also the count of lines already shown.
 */
#include "client/view/battle/KaiChangDongHuaView.h"

#include "client/Constants.h"
#include "platform/display/Touch.h"

namespace quorvel::view {

KaiChangDongHuaView::KaiChangDongHuaView() : View(Key) {
  mLayer = Constants::LayerTop;
  mTransitionIn = TRANSITION_NONE;
  mTransitionOut = TRANSITION_NONE;
  setModal(true, 0, 0.6);
}

void KaiChangDongHuaView::addContent(int side, int icon, const std::string& text) {
  mLines.push_back({side, icon, text});
}

void KaiChangDongHuaView::initSubControls() {
  mNext = 0;
  // Any touch that ends on the overlay or its backdrop shows the next line.
  mTouch = addEventListener(platform::display::EVENT_TOUCH, [this](platform::display::Event& e) {
    auto* t = dynamic_cast<platform::display::TouchEvent*>(&e);
    if (t && t->getTouch(this, platform::display::TouchPhase::Ended)) next();
  });
}

void KaiChangDongHuaView::disposeSubControls() {
  mTouch.reset();
  mLines.clear();
  mNext = 0;
}

void KaiChangDongHuaView::onViewShow() {
  // Only a queue that has not started is started here. If it is empty, next() ends and closes at
  // once.
  if (mNext == 0) next();
}

void KaiChangDongHuaView::next() {
  if (mNext >= mLines.size()) {
    // The call runs on a copy, so the callback may replace or clear onDialogEnd.
    if (auto end = onDialogEnd) end();
    close();
    return;
  }
  const Line& line = mLines[mNext++];
  // Side 0 speaks on the right, any other value on the left.
  const bool right = line.side == 0;
  mTouXiangHanHua1->visible = !right;
  mTouXiangHanHua2->visible = right;
  auto& text = right ? mTexTArea_WenZi2 : mTexTArea_WenZi1;
  auto& head = right ? mPanel_RenWuTouXiang2 : mPanel_RenWuTouXiang1;
  text->setText(line.text);
  mHeads.show(*this, *head, components::HeldTextures::generalHead(line.icon));
}

void KaiChangDongHuaView::releaseResource() {
  mHeads.releaseAll();
  View::releaseResource();
}

}  // namespace quorvel::view
