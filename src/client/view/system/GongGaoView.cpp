/*
 * Keeps the notice apart from the control that draws it, so a text set before the screen is built,
 * or between two builds, is still shown by the next one. A tapped link goes from the text area's
 * event to the opener's callback, if one is set.
 */
#include "client/view/system/GongGaoView.h"

#include "client/Constants.h"
#include "client/view/system/ScrollingText.h"
#include "platform/display/text/TextField.h"

namespace quorvel::view {

GongGaoView::GongGaoView() : View(Key) {
  mLayer = Constants::LayerTop;
  mBatchCloseFlags = 0;
  setModal(true);
  // The guide points at the text that scrolls, not at the area it replaced.
  registerMember("mText_GongGao", [this] { return platform::display::DisplayObjectPtr(mText); });
}

void GongGaoView::initSubControls() {
  mText = ScrollingText::replace(mText_GongGao.ptr(), LineSpacing);
  controlScope() +=
      mText->addEventListener(platform::display::EVENT_LINK, [this](platform::display::Event& e) {
        const auto* link = e.dataAs<std::string>();
        if (link && onTextLinkClick) onTextLinkClick(*link);
      });
  // Each build makes a new, empty area, so the kept notice has to be put in again.
  setNotice(mNotice);
}

void GongGaoView::disposeSubControls() { mText.reset(); }

void GongGaoView::setNotice(const std::string& html) {
  mNotice = html;
  if (mText) mText->setHtmlText(html);
}

}  // namespace quorvel::view
