#pragma once
// The operator's data-traffic exchange: the voucher, a phone number field
// (digits only, at most 11) with its invalid mark, the 2G/3G choice, the
// agreement's check box and button, and the exchange button, enabled only
// for a number that passes the check, the box ticked and a network chosen.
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
#include "platform/ui/ToggleGroup.h"

namespace quorvel::view::item {

class LiuLiangDuiHuanView : public View {
 public:
  static constexpr const char* Key = "LiuLiangDuiHuan";
  LiuLiangDuiHuanView();

  std::function<bool(const std::string&)> mobileNumberValidator;
  std::function<void()> onBtnDuiHuan;
  std::function<void()> onBtnXieYi;

  // A non-empty name shows the voucher and opens the number field; an empty
  // one clears it and closes the field and the exchange.
  void setItem(const std::string& name, int icon, const std::string& amountText);
  void showResult(bool shown) { mLabel_ChengGongTiShi->visible = shown; }
  std::string number() const { return mTextinput_HaoMa->text(); }
  void clearNumber();
  // 2 or 3; 0 while none is chosen.
  int netType() const;

  // The voucher, and in its place after an exchange the success text.
  Bound<platform::ui::Panel> mPanel_Border{this, "Panel_Border"};
  // The number and the network.
  Bound<platform::ui::Panel> mPanel_Bug{this, "Panel_Bug"};
  // The agreement and the exchange.
  Bound<platform::ui::Panel> mPanel_Right{this, "Panel_Right", WireButtons};
  Bound<platform::ui::ImageLoader> mImg_Icon{this, "Img_Icon"};
  Bound<platform::ui::Label> mLabel_Name{this, "Label_Name"};
  Bound<platform::ui::Label> mLabel_ShuoMing{this, "Label_ShuoMing"};
  Bound<platform::ui::TextInput> mTextinput_HaoMa{this, "Textinput_HaoMa",
                                                  &LiuLiangDuiHuanView::refresh};
  Bound<platform::ui::ImageLoader> mImg_OK{this, "Img_OK"};
  Bound<platform::ui::Radio> mRad_2g{this, "Rad_2g", &LiuLiangDuiHuanView::refresh};
  Bound<platform::ui::Radio> mRad_3g{this, "Rad_3g", &LiuLiangDuiHuanView::refresh};
  Bound<platform::ui::Check> mCheck{this, "Check", &LiuLiangDuiHuanView::refresh};
  Bound<platform::ui::Button> mBtn_XieYi{this, "Btn_XieYi", &LiuLiangDuiHuanView::onBtnXieYi};
  Bound<platform::ui::Button> mBtn_DuiHuan{this, "Btn_DuiHuan", &LiuLiangDuiHuanView::onBtnDuiHuan};
  Bound<platform::ui::Label> mLabel_ChengGongTiShi{this, "Label_ChengGongTiShi"};

 protected:
  void initSubControls() override;

 private:
  void refresh();
  std::shared_ptr<platform::ui::ToggleGroup> mNetGroup;
};

// The operator's service agreement.
class LianTongXieYiView : public View {
 public:
  static constexpr const char* Key = "LianTongXieYi";
  LianTongXieYiView();

  Bound<platform::ui::Label> mLab_XieYi{this, "Lab_XieYi"};
};

}  // namespace quorvel::view::item
