#pragma once
// The settings screen: the client's version, the music and sound switches,
// the channel's user centre, help, the gift code, a problem-report area and
// the exit. It only shows and reports; the system controller fills it when
// it shows and acts on what it reports.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Check.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view {

class SheZhiView : public View {
 public:
  static constexpr const char* Key = "SheZhi";
  SheZhiView();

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

  Bound<platform::ui::Label> mLabel_Banben{this, "Label_Banben"};
  Bound<platform::ui::Check> mChk_Music{this, "Chk_Music", &SheZhiView::onChkMusicChange};
  Bound<platform::ui::Check> mChk_Audio{this, "Chk_Audio", &SheZhiView::onChkAudioChange};
  Bound<platform::ui::Check> mChk_AutoLogin{this, "Chk_AutoLogin",
                                            &SheZhiView::onChkAutoLoginChange};
  Bound<platform::ui::ImageLoader> mImg_DengLu{this, "Img_DengLu"};
  Bound<platform::ui::Button> mBtn_TiJiao{this, "Btn_TiJiao", &SheZhiView::onBtnTiJiao};
  Bound<platform::ui::Panel> mPanel_Right{this, "Panel_Right", WireButtons};
  Bound<platform::ui::Button> mBtn_UserCenter{this, "Btn_UserCenter", &SheZhiView::onBtnUserCenter};
  Bound<platform::ui::Button> mBtn_JiHuoMa{this, "Btn_JiHuoMa", &SheZhiView::onBtnJiHuoMa};
  Bound<platform::ui::Button> mBtn_BangZhu{this, "Btn_BangZhu", &SheZhiView::onBtnBangZhu};
  Bound<platform::ui::Button> mBtn_TuiChu{this, "Btn_TuiChu", &SheZhiView::onBtnTuiChu};
  Bound<platform::ui::Panel> mPanel_Bug{this, "Panel_Bug"};
  Bound<platform::ui::TextInput> mTextArea_Bug{this, "TextArea_Bug"};

 protected:
  void initSubControls() override;
};

}  // namespace quorvel::view
