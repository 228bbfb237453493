#pragma once
// The exchange of an operator data-traffic item: the item, a phone number
// checked as it is typed, the operator's agreement, the network, and the
// exchange button, enabled exactly when the number passes the check, the
// agreement is ticked and a network is chosen; then the success text, or
// the refusal.
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Check.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Radio.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view::shop {

class LiuLiangDuiHuanView : public View {
 public:
  static constexpr const char* Key = "LiuLiangDuiHuan";
  static constexpr size_t NumberDigits = 11;
  LiuLiangDuiHuanView();

  std::function<void()> onBtnDuiHuan, onBtnXieYi;
  // Whether the text is a number the operator accepts; without one, none is.
  std::function<bool(const std::string&)> mobileNumberValidator;

  // No name (or an empty one): the item is spent, the number cannot be typed.
  void setItem(const std::string& itemName, const std::string& iconPicture,
               const std::string& description);
  void showResult(bool show) { mLabel_ChengGongTiShi->visible = show; }
  // A refused exchange: said under the number, which stays for another try.
  void showRefused(const std::string& text);
  bool exchangeEnabled() const { return mBtn_DuiHuan->isEnabled(); }

  Bound<platform::ui::Panel> mPanel_Right{this, "Panel_Right", WireButtons};
  Bound<platform::ui::Panel> mPanel_Bug{this, "Panel_Bug"};
  Bound<platform::ui::Panel> mPanel_Border{this, "Panel_Border"};
  Bound<platform::ui::ImageLoader> mImg_Icon{this, "Img_Icon"};
  Bound<platform::ui::Label> mLabel_Name{this, "Label_Name"};
  Bound<platform::ui::Label> mLabel_ShuoMing{this, "Label_ShuoMing"};
  Bound<platform::ui::TextInput> mTextinput_HaoMa{this, "Textinput_HaoMa",
                                                  &LiuLiangDuiHuanView::onNumberChange};
  Bound<platform::ui::ImageLoader> mImg_OK{this, "Img_OK"};
  Bound<platform::ui::Check> mCheck{this, "Check", &LiuLiangDuiHuanView::evaluate};
  Bound<platform::ui::Button> mBtn_XieYi{this, "Btn_XieYi", &LiuLiangDuiHuanView::onBtnXieYi};
  Bound<platform::ui::Radio> mRad_2g{this, "Rad_2g", &LiuLiangDuiHuanView::evaluate};
  Bound<platform::ui::Radio> mRad_3g{this, "Rad_3g", &LiuLiangDuiHuanView::evaluate};
  Bound<platform::ui::Button> mBtn_DuiHuan{this, "Btn_DuiHuan", &LiuLiangDuiHuanView::onBtnDuiHuan};
  Bound<platform::ui::Label> mLabel_ChengGongTiShi{this, "Label_ChengGongTiShi"};

 protected:
  void initSubControls() override;

 private:
  void onNumberChange();
  void evaluate();
  bool numberAccepted() const;
};

}  // namespace quorvel::view::shop
