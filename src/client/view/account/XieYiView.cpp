/*
 * Puts a scrolling text area in the place of the layout's own one when the controls are built, and
 * takes it out again when they are disposed. The text lives in mText, so it can be given before a
 * build as well as after it.
 */
#include "client/view/account/XieYiView.h"

namespace quorvel::view {

XieYiView::XieYiView() : View(Key) {
  mTransitionIn = TRANSITION_NONE;
  mTransitionOut = TRANSITION_NONE;
}

void XieYiView::setText(std::string text) {
  mText = std::move(text);
  if (mScrollText) mScrollText->setText(mText);
}

void XieYiView::initSubControls() {
  if (!mWuJiangQiangHua1.bound() || !mTextarea_XieYi.bound()) return;
  const auto& area = *mTextarea_XieYi;
  const auto box = area.localBounds();
  mScrollText = std::make_shared<platform::ui::TextArea>();
  mScrollText->name = "ScrollText_XieYi";
  mScrollText->x = area.x;
  mScrollText->y = area.y;
  mScrollText->setSize(box.width, box.height);
  mScrollText->setFormat(area.format());
  mScrollText->setWordWrap(true);
  mScrollText->setPadding(TextPadding);
  mScrollText->setText(mText);
  // The index is read while the old area is still a child, so the new one lands at the same depth.
  const int index = mWuJiangQiangHua1->getChildIndex(&area);
  mWuJiangQiangHua1->removeChild(mTextarea_XieYi.ptr());
  mWuJiangQiangHua1->addChildAt(mScrollText, index);
}

void XieYiView::disposeSubControls() {
  if (mScrollText) {
    mScrollText->removeFromParent(true);
    mScrollText.reset();
  }
}

}  // namespace quorvel::view
