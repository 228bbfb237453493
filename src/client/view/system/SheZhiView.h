#pragma once
// The settings screen: the client's version, the music and sound switches,
// the channel's user centre, help, the gift code, a problem-report area and
// the exit. It only shows and reports; the system controller fills it when
// it shows and acts on what it reports.
#include <functional>
#include <memory>
#include <string>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace platform::ui {
class Button;
class Check;
class ImageLoader;
class Label;
class Panel;
class TextInput;
}  // namespace platform::ui

namespace quorvel::view {

class SheZhiView : public View {
 public:
  SheZhiView();

  static const ViewBindingsOf<SheZhiView>& bindings();

  std::function<void()> onBtnTiJiao;
  std::function<void()> onBtnTuiChu;
  std::function<void()> onBtnBangZhu;
  std::function<void()> onBtnUserCenter;
  std::function<void()> onBtnJiHuoMa;
  // A switch the player flipped (setting one from code reports nothing).
  std::function<void()> onChkMusicChange;
  std::function<void()> onChkAudioChange;
  std::function<void()> onChkAutoLoginChange;

  void setVersion(const std::string& version);
  void setMusicOn(bool on);
  void setAudioOn(bool on);
  void setAutoLoginOn(bool on);
  bool isMusicOn() const;
  bool isAudioOn() const;
  bool isAutoLoginOn() const;
  void showBtnUserCenter(bool show);
  // The check and its picture together.
  void showAutoLogin(bool show);
  void showBtnJiHuoMa(bool show);

  std::shared_ptr<platform::ui::Label> mLabel_Banben;
  std::shared_ptr<platform::ui::Check> mChk_Music;
  std::shared_ptr<platform::ui::Check> mChk_Audio;
  std::shared_ptr<platform::ui::Check> mChk_AutoLogin;
  std::shared_ptr<platform::ui::ImageLoader> mImg_DengLu;
  std::shared_ptr<platform::ui::Button> mBtn_TiJiao;
  std::shared_ptr<platform::ui::Panel> mPanel_Right;
  std::shared_ptr<platform::ui::Button> mBtn_UserCenter;
  std::shared_ptr<platform::ui::Button> mBtn_JiHuoMa;
  std::shared_ptr<platform::ui::Button> mBtn_BangZhu;
  std::shared_ptr<platform::ui::Button> mBtn_TuiChu;
  std::shared_ptr<platform::ui::Panel> mPanel_Bug;
  std::shared_ptr<platform::ui::TextInput> mTextArea_Bug;

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void initEvent() override;
  void onBtnTriggered(platform::display::DisplayObject& target) override;

 private:
  void setCheck(const std::shared_ptr<platform::ui::Check>& check, bool on);
  void watchCheck(const std::shared_ptr<platform::ui::Check>& check,
                  std::function<void()> SheZhiView::*callback);

  bool mSettingChecks = false;
};

}  // namespace quorvel::view
