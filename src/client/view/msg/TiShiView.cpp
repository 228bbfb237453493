/*
 * Stores the text, style and paid flag in fields and applies them to the controls, with
 * initSubControls putting the stored values on each newly built tree.
 */
#include "client/view/msg/TiShiView.h"

#include "client/view/PaidMark.h"

#include "client/Constants.h"

namespace quorvel::view::msg {

namespace {
constexpr double kButtonY = 235;
constexpr double kOkLeftX = 69;
constexpr double kCloseRightX = 351;
constexpr double kOkCentredX = 208;
}  // namespace

TiShiView::TiShiView() : View(Key) { mLayer = Constants::LayerMsg; }

void TiShiView::setText(const std::string& text) {
  mText = text;
  mTextArea_WenBen->setText(mText);
}

void TiShiView::setStyle(int style) {
  mStyle = style;
  applyStyle();
}

void TiShiView::applyStyle() {
  const bool withClose = mStyle == Constants::MsgBox_YesNo;
  mBtn_Ok->x = withClose ? kOkLeftX : kOkCentredX;
  mBtn_Ok->y = kButtonY;
  // The close button is optional; when hidden it keeps its old position, as only the two-button
  // style places it.
  if (const auto& close = btnClose()) {
    close->visible = withClose;
    if (withClose) {
      close->x = kCloseRightX;
      close->y = kButtonY;
    }
  }
}

void TiShiView::setOkPaid(bool paid) {
  mOkPaid = paid;
  if (paid)
    markPaid(*mBtn_Ok);
  else
    mBtn_Ok->extraData.erase(PaidKey);
}

void TiShiView::initSubControls() {
  setOkPaid(mOkPaid);
  // Read-only, wrapping inside the area.
  mTextArea_WenBen->setWordWrap(true);
  mTextArea_WenBen->setText(mText);
  applyStyle();
}

void TiShiView::disposeSubControls() {
  // Text and paid flag end with the tree, but the style stays and is applied to the next one.
  mText.clear();
  mOkPaid = false;
}

}  // namespace quorvel::view::msg
