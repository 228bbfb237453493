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
  void showResult(bool shown) { mLab_ChengGong->visible = shown; }
  std::string number() const { return mTextinput_HaoMa->text(); }
  void clearNumber();
  // 2 or 3; 0 while none is chosen.
  int netType() const;

  Bound<platform::ui::ImageLoader> mImg_Item{this, "Img_Item"};
  Bound<platform::ui::Label> mLab_ItemName{this, "Lab_ItemName"};
  Bound<platform::ui::Label> mLab_ItemTip{this, "Lab_ItemTip"};
  Bound<platform::ui::TextInput> mTextinput_HaoMa{this, "Textinput_HaoMa",
                                                  &LiuLiangDuiHuanView::refresh};
  Bound<platform::ui::Label> mLab_WuXiao{this, "Lab_WuXiao"};
  Bound<platform::ui::Radio> mRad_2g{this, "Rad_2g", &LiuLiangDuiHuanView::refresh};
  Bound<platform::ui::Radio> mRad_3g{this, "Rad_3g", &LiuLiangDuiHuanView::refresh};
  Bound<platform::ui::Check> mChk_XieYi{this, "Chk_XieYi", &LiuLiangDuiHuanView::refresh};
  Bound<platform::ui::Button> mBtn_XieYi{this, "Btn_XieYi", &LiuLiangDuiHuanView::onBtnXieYi};
  Bound<platform::ui::Button> mBtn_DuiHuan{this, "Btn_DuiHuan", &LiuLiangDuiHuanView::onBtnDuiHuan};
  Bound<platform::ui::Label> mLab_ChengGong{this, "Lab_ChengGong"};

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
