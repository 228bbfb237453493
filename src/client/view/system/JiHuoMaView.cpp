#include "client/view/system/JiHuoMaView.h"

#include "client/Constants.h"
#include "client/Game.h"
#include "client/utils/AssetsLoader.h"
#include "platform/display/text/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view {

JiHuoMaView::JiHuoMaView() : View("JiHuoMa") {
  mLayer = Constants::LayerUI2;
  addPreloadResource(GiftIconTexture);
}

const ViewBindingsOf<JiHuoMaView>& JiHuoMaView::bindings() {
  static const ViewBindingsOf<JiHuoMaView> table{
      {"Panel_Right", &JiHuoMaView::mPanel_Right},
      {"Panel_Bug", &JiHuoMaView::mPanel_Bug},
      {"Panel_Border", &JiHuoMaView::mPanel_Border},
      {"Img_Icon", &JiHuoMaView::mImg_Icon},
      {"Textinput_HaoMa", &JiHuoMaView::mTextinput_HaoMa},
      {"Btn_DuiHuan", &JiHuoMaView::mBtn_DuiHuan},
  };
  return table;
}

void JiHuoMaView::initSubControls() {
  bindings().bind(*this, *control(), name);
  if (mImg_Icon && Game::assets()) Game::assets()->setItemIcon112(mImg_Icon, GiftIcon);
  mRedeemLocked = false;
  if (mBtn_DuiHuan) mBtn_DuiHuan->setEnabled(false);
}

void JiHuoMaView::disposeSubControls() {
  if (mImg_Icon && Game::assets()) Game::assets()->releaseImageLoaderTexture(mImg_Icon);
  bindings().clear(*this);
}

void JiHuoMaView::initEvent() {
  View::initEvent();
  if (mPanel_Right) initBtnTriggeredEvent(*mPanel_Right);
  if (mTextinput_HaoMa)
    controlScope() += mTextinput_HaoMa->addEventListener(
        platform::ui::EVENT_CHANGE, [this](platform::display::Event&) { updateBtnDuiHuan(); });
}

void JiHuoMaView::updateBtnDuiHuan() {
  if (!mBtn_DuiHuan) return;
  mBtn_DuiHuan->setEnabled(!mRedeemLocked && platform::display::utf16Length(code()) == CodeLength);
}

void JiHuoMaView::lockRedeem() {
  mRedeemLocked = true;
  if (mBtn_DuiHuan) mBtn_DuiHuan->setEnabled(false);
}

void JiHuoMaView::onBtnTriggered(platform::display::DisplayObject& target) {
  if (&target == mBtn_DuiHuan.get() && onBtnDuiHua) onBtnDuiHua();
  View::onBtnTriggered(target);
}

std::string JiHuoMaView::code() const { return mTextinput_HaoMa ? mTextinput_HaoMa->text() : ""; }

}  // namespace quorvel::view
