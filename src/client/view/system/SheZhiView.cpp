/*
 * Passes values between the system controller and the controls of the settings screen. No copy of
 * a switch's state is kept here: the getters read the checks themselves, so they tell what the
 * player sees. Values set from code are kept apart from the player's own flips.
 */
#include "client/view/system/SheZhiView.h"

#include "client/Constants.h"

namespace quorvel::view {

SheZhiView::SheZhiView() : View(Key) {
  mLayer = Constants::LayerUI2;
  setModal(true);
}

void SheZhiView::initSubControls() {
  // What the player typed last time is gone; the user centre shows only
  // when the controller asks for it.
  mTextArea_Bug->setText("");
  showBtnUserCenter(false);
}

void SheZhiView::setVersion(const std::string& version) { mLabel_Banben->setText(version); }
void SheZhiView::setMusicOn(bool on) {
  // Without silently, a value filled in by the controller would come back through onChkMusicChange
  // as if the player had flipped it.
  silently([&] { mChk_Music->setSelected(on); });
}
void SheZhiView::setAudioOn(bool on) {
  silently([&] { mChk_Audio->setSelected(on); });
}
void SheZhiView::setAutoLoginOn(bool on) {
  silently([&] { mChk_AutoLogin->setSelected(on); });
}
bool SheZhiView::isMusicOn() const { return mChk_Music->isSelected(); }
bool SheZhiView::isAudioOn() const { return mChk_Audio->isSelected(); }
bool SheZhiView::isAutoLoginOn() const { return mChk_AutoLogin->isSelected(); }

void SheZhiView::showBtnUserCenter(bool show) { mBtn_UserCenter->visible = show; }

void SheZhiView::showAutoLogin(bool show) {
  mChk_AutoLogin->visible = show;
  mImg_DengLu->visible = show;
}

void SheZhiView::showBtnJiHuoMa(bool show) { mBtn_JiHuoMa->visible = show; }

}  // namespace quorvel::view
