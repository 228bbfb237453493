#pragma once
// The refine screen: the piece in its refine colour, the colour it takes
// next, its grade against the grade required, the attribute gain, the money
// and material rows and the refine button. Modal, above the strengthening
// screen.
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::item {

class RongLianView : public View {
 public:
  static constexpr const char* Key = "RongLian";
  RongLianView();

  std::function<void()> onBtnRongLian;

  void setEquip(const std::string& itemName, int icon, int quality, int refine, int level,
                int needLevel, const std::string& attrName, int attrValue, int attrInc);
  // Row 0 money, row 1 material; an empty name hides the row.
  void setItem(int row, const std::string& name, int count, int icon, bool enough);
  void setBtnRongLianEnabled(bool enabled) { mBtn_RongLian->setEnabled(enabled); }

  void playEffect();

  Bound<platform::ui::Panel> mWuJiangQiangHua1{this, "WuJiangQiangHua1", WireButtons};
  Bound<platform::ui::Button> mBtn_RongLian{this, "Btn_RongLian", &RongLianView::onBtnRongLian};
  Bound<platform::ui::Panel> mPanel_Zhuangbei{this, "Panel_Zhuangbei"};
  Bound<platform::ui::Label> mLab_EquipName{this, "Lab_EquipName"};
  Bound<platform::ui::Label> mLabel_PinJi2{this, "Label_PinJi2"};
  Bound<platform::ui::ImageLoader> mImg_Zhuangbeitubiao{this, "Img_Zhuangbeitubiao"};
  Bound<platform::ui::ImageLoader> mImg_Star{this, "Img_Star"};
  Bound<platform::ui::Label> mLabel_PinJie{this, "Label_PinJie"};
  Bound<platform::ui::Label> mLabel_PinJi{this, "Label_PinJi"};
  Bound<platform::ui::Label> mLab_ShuXingName{this, "Lab_ShuXingName"};
  Bound<platform::ui::Label> mLabel_ShuXing{this, "Label_ShuXing"};
  Bound<platform::ui::Label> mLabel_ShuXing2{this, "Label_ShuXing2"};
  Bound<platform::ui::Panel> mPanel_Item1{this, "Panel_Item1"};
  Bound<platform::ui::Panel> mPanel_Item2{this, "Panel_Item2"};
};

}  // namespace quorvel::view::item
