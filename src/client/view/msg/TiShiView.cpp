#include "client/view/msg/TiShiView.h"

#include "client/Constants.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::msg {

namespace {
constexpr double kButtonY = 235;
constexpr double kOkLeftX = 69;
constexpr double kCloseRightX = 351;
constexpr double kOkCentredX = 208;
}  // namespace

TiShiView::TiShiView(std::string viewName, std::string xmlFileName)
    : View(std::move(viewName), std::move(xmlFileName)) {
  mLayer = Constants::LayerMsg;
}

const ViewBindingsOf<TiShiView>& TiShiView::bindings() {
  static const ViewBindingsOf<TiShiView> table{
      {"Panel_Main", &TiShiView::mPanel_Main},
      {"TextArea_WenBen", &TiShiView::mTextArea_WenBen},
      {"Btn_Ok", &TiShiView::mBtn_Ok},
  };
  return table;
}

void TiShiView::setText(const std::string& text) {
  mText = text;
  if (mTextArea_WenBen) mTextArea_WenBen->setText(mText);
}

void TiShiView::setStyle(int style) {
  mStyle = style;
  applyStyle();
}

void TiShiView::applyStyle() {
  const bool withClose = mStyle == Constants::MsgBox_YesNo;
  if (mBtn_Ok) {
    mBtn_Ok->x = withClose ? kOkLeftX : kOkCentredX;
    mBtn_Ok->y = kButtonY;
  }
  if (const auto& close = btnClose()) {
    close->visible = withClose;
    if (withClose) {
      close->x = kCloseRightX;
      close->y = kButtonY;
    }
  }
}

void TiShiView::initSubControls() {
  bindings().bind(*this, *control(), name);
  if (mTextArea_WenBen) {
    // Read-only, wrapping inside the area.
    mTextArea_WenBen->setWordWrap(true);
    mTextArea_WenBen->setText(mText);
  }
  applyStyle();
}

void TiShiView::disposeSubControls() {
  bindings().clear(*this);
  mText.clear();
}

void TiShiView::initEvent() {
  View::initEvent();
  if (mPanel_Main) initBtnTriggeredEvent(*mPanel_Main);
}

void TiShiView::onBtnTriggered(platform::display::DisplayObject& target) {
  View::onBtnTriggered(target);
  if (mBtn_Ok && &target == mBtn_Ok.get() && onBtnOk) onBtnOk();
}

}  // namespace quorvel::view::msg
