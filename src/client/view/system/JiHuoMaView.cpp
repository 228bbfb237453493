#include "client/view/system/JiHuoMaView.h"

#include "client/Constants.h"
#include "client/view/RedactedMark.h"
#include "platform/display/text/Utf.h"

namespace quorvel::view {

JiHuoMaView::JiHuoMaView() : View(Key) {
  mLayer = Constants::LayerUI2;
  addPreloadResource(GiftIconTexture);
}

void JiHuoMaView::initSubControls() {
  mBtn_DuiHuan->setEnabled(false);
  // A gift code is never written out: it spends the lord's one redemption.
  markRedacted(*mTextinput_HaoMa);
}

void JiHuoMaView::disposeSubControls() {
  if (auto release = std::move(releaseIcon)) release();
  releaseIcon = nullptr;
}

void JiHuoMaView::updateBtnDuiHuan() {
  mBtn_DuiHuan->setEnabled(platform::display::utf16Length(code()) == CodeLength);
}

std::string JiHuoMaView::code() const { return mTextinput_HaoMa->text(); }

}  // namespace quorvel::view
