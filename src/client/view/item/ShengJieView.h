#pragma once
// The advance screen: the piece, the grade it reaches, the attribute it
// gains and up to three cost rows (money, iron, material), with the advance
// button. Modal, above the strengthening screen.
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::item {

class ShengJieView : public View {
 public:
  static constexpr const char* Key = "ShengJie";
  ShengJieView();

  std::function<void()> onBtnJinJie;

  void setEquip(const std::string& itemName, int icon, int quality, int grade, int gradeInc,
                const std::string& attrName, int attrValue, int attrInc);
  // Row 0 to 2; an empty name hides the row.
  void setItem(int row, const std::string& name, int count, int icon, int quality, bool enough);

  void playEffect();

  Bound<platform::ui::Panel> mWuJiangQiangHua1{this, "WuJiangQiangHua1", WireButtons};
  Bound<platform::ui::Button> mBtn_JinJie{this, "Btn_JinJie", &ShengJieView::onBtnJinJie};
  Bound<platform::ui::Panel> mPanel_Zhuangbei{this, "Panel_Zhuangbei"};
  Bound<platform::ui::Label> mLab_EquipName{this, "Lab_EquipName"};
  Bound<platform::ui::ImageLoader> mImg_Zhuangbeitubiao{this, "Img_Zhuangbeitubiao"};
  Bound<platform::ui::Panel> mPanel_Zhuangbeixingxing{this, "Panel_Zhuangbeixingxing"};
  Bound<platform::ui::Label> mLabel_PinJi{this, "Label_PinJi"};
  Bound<platform::ui::Label> mLabel_PinJi2{this, "Label_PinJi2"};
  Bound<platform::ui::Label> mLab_ShuXingName{this, "Lab_ShuXingName"};
  Bound<platform::ui::Label> mLabel_ShuXing{this, "Label_ShuXing"};
  Bound<platform::ui::Label> mLabel_ShuXing2{this, "Label_ShuXing2"};
  Bound<platform::ui::Panel> mPanel_Item1{this, "Panel_Item1"};
  Bound<platform::ui::Panel> mPanel_Item2{this, "Panel_Item2"};
  Bound<platform::ui::Panel> mPanel_Item3{this, "Panel_Item3"};
};

}  // namespace quorvel::view::item
