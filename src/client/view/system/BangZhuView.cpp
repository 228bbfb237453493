#include "client/view/system/BangZhuView.h"

#include "client/Constants.h"
#include "client/view/system/ScrollingText.h"

namespace quorvel::view {

BangZhuView::BangZhuView() : View(Key) {
  mLayer = Constants::LayerUI2;
  setModal(true);
  // The guide points at the text that scrolls, not at the area it replaced.
  registerMember("mTex_BangZhu", [this] { return platform::display::DisplayObjectPtr(mText); });
}

void BangZhuView::initSubControls() { mText = ScrollingText::replace(mTex_BangZhu.ptr()); }

void BangZhuView::disposeSubControls() { mText.reset(); }

void BangZhuView::setContent(const std::string& text) {
  if (mText) mText->setText(text);
}

std::string BangZhuView::content() const { return mText ? mText->text() : ""; }

}  // namespace quorvel::view
