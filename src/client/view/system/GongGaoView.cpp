#include "client/view/system/GongGaoView.h"

#include "client/Constants.h"
#include "client/view/system/ScrollingText.h"
#include "platform/display/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view {

GongGaoView::GongGaoView() : View("GongGao") {
  mLayer = Constants::LayerTop;
  mBatchCloseFlags = 0;
  setModal(true);
}

const ViewBindingsOf<GongGaoView>& GongGaoView::bindings() {
  static const ViewBindingsOf<GongGaoView> table{
      {"Panel_Main", &GongGaoView::mPanel_Main},
      {"Btn_TuiChu", &GongGaoView::mBtn_TuiChu},
      {"Panel_Text", &GongGaoView::mPanel_Text},
      {"Text_GongGao", &GongGaoView::mText_GongGao},
  };
  return table;
}

void GongGaoView::initSubControls() {
  bindings().bind(*this, *control(), name);
  mText_GongGao = ScrollingText::replace(mText_GongGao, LineSpacing);
  setNotice(mNotice);
}

void GongGaoView::disposeSubControls() { bindings().clear(*this); }

void GongGaoView::initEvent() {
  View::initEvent();
  if (mPanel_Main) initBtnTriggeredEvent(*mPanel_Main);
  if (!mText_GongGao) return;
  controlScope() += mText_GongGao->addEventListener(platform::display::EVENT_LINK,
                                                    [this](platform::display::Event& e) {
                                                      const auto* link = e.dataAs<std::string>();
                                                      if (link && onTextLinkClick)
                                                        onTextLinkClick(*link);
                                                    });
}

void GongGaoView::onBtnTriggered(platform::display::DisplayObject& target) {
  if (&target == mBtn_TuiChu.get()) close();
  View::onBtnTriggered(target);
}

void GongGaoView::setNotice(const std::string& html) {
  mNotice = html;
  if (mText_GongGao) mText_GongGao->setHtmlText(html);
}

}  // namespace quorvel::view
