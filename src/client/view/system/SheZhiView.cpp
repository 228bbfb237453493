#include "client/view/system/SheZhiView.h"

#include "client/Constants.h"
#include "platform/ui/Button.h"
#include "platform/ui/Check.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view {

SheZhiView::SheZhiView() : View("SheZhi") {
  mLayer = Constants::LayerUI2;
  setModal(true);
}

const ViewBindingsOf<SheZhiView>& SheZhiView::bindings() {
  static const ViewBindingsOf<SheZhiView> table{
      {"Label_Banben", &SheZhiView::mLabel_Banben},
      {"Chk_Music", &SheZhiView::mChk_Music},
      {"Chk_Audio", &SheZhiView::mChk_Audio},
      {"Chk_AutoLogin", &SheZhiView::mChk_AutoLogin},
      {"Img_DengLu", &SheZhiView::mImg_DengLu},
      {"Btn_TiJiao", &SheZhiView::mBtn_TiJiao},
      {"Panel_Right", &SheZhiView::mPanel_Right},
      {"Btn_UserCenter", &SheZhiView::mBtn_UserCenter},
      {"Btn_JiHuoMa", &SheZhiView::mBtn_JiHuoMa},
      {"Btn_BangZhu", &SheZhiView::mBtn_BangZhu},
      {"Btn_TuiChu", &SheZhiView::mBtn_TuiChu},
      {"Panel_Bug", &SheZhiView::mPanel_Bug},
      {"TextArea_Bug", &SheZhiView::mTextArea_Bug},
  };
  return table;
}

void SheZhiView::initSubControls() {
  bindings().bind(*this, *control(), name);
  // What the player typed last time is gone; the user centre shows only
  // when the controller asks for it.
  if (mTextArea_Bug) mTextArea_Bug->setText("");
  showBtnUserCenter(false);
}

void SheZhiView::disposeSubControls() { bindings().clear(*this); }

void SheZhiView::initEvent() {
  View::initEvent();
  if (mPanel_Right) initBtnTriggeredEvent(*mPanel_Right);
  watchCheck(mChk_Music, &SheZhiView::onChkMusicChange);
  watchCheck(mChk_Audio, &SheZhiView::onChkAudioChange);
  watchCheck(mChk_AutoLogin, &SheZhiView::onChkAutoLoginChange);
}

void SheZhiView::watchCheck(const std::shared_ptr<platform::ui::Check>& check,
                            std::function<void()> SheZhiView::*callback) {
  if (!check) return;
  controlScope() += check->addEventListener(platform::ui::EVENT_CHANGE,
                                            [this, callback](platform::display::Event&) {
                                              if (mSettingChecks) return;
                                              if (const auto& fn = this->*callback) fn();
                                            });
}

void SheZhiView::onBtnTriggered(platform::display::DisplayObject& target) {
  auto call = [](const std::function<void()>& fn) {
    if (fn) fn();
  };
  if (&target == mBtn_TiJiao.get())
    call(onBtnTiJiao);
  else if (&target == mBtn_TuiChu.get())
    call(onBtnTuiChu);
  else if (&target == mBtn_BangZhu.get())
    call(onBtnBangZhu);
  else if (&target == mBtn_UserCenter.get())
    call(onBtnUserCenter);
  else if (&target == mBtn_JiHuoMa.get())
    call(onBtnJiHuoMa);
  View::onBtnTriggered(target);
}

void SheZhiView::setCheck(const std::shared_ptr<platform::ui::Check>& check, bool on) {
  if (!check) return;
  mSettingChecks = true;
  check->setSelected(on);
  mSettingChecks = false;
}

void SheZhiView::setVersion(const std::string& version) {
  if (mLabel_Banben) mLabel_Banben->setText(version);
}
void SheZhiView::setMusicOn(bool on) { setCheck(mChk_Music, on); }
void SheZhiView::setAudioOn(bool on) { setCheck(mChk_Audio, on); }
void SheZhiView::setAutoLoginOn(bool on) { setCheck(mChk_AutoLogin, on); }
bool SheZhiView::isMusicOn() const { return mChk_Music && mChk_Music->isSelected(); }
bool SheZhiView::isAudioOn() const { return mChk_Audio && mChk_Audio->isSelected(); }
bool SheZhiView::isAutoLoginOn() const { return mChk_AutoLogin && mChk_AutoLogin->isSelected(); }

void SheZhiView::showBtnUserCenter(bool show) {
  if (mBtn_UserCenter) mBtn_UserCenter->visible = show;
}

void SheZhiView::showAutoLogin(bool show) {
  if (mChk_AutoLogin) mChk_AutoLogin->visible = show;
  if (mImg_DengLu) mImg_DengLu->visible = show;
}

void SheZhiView::showBtnJiHuoMa(bool show) {
  if (mBtn_JiHuoMa) mBtn_JiHuoMa->visible = show;
}

}  // namespace quorvel::view
