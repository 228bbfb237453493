/*
 * Pushes ready values into the advance screen's controls and keeps no item data of its own, so the
 * caller must call setEquip() and setItem() again after each change. Cost rows are filled through
 * the shared fillCostRow(), and effects run through playItemEffect().
 */
#include "client/view/item/ShengJieView.h"

#include "client/view/components/Helper.h"
#include "client/view/item/CostRow.h"
#include "client/view/item/ItemViewKit.h"

namespace quorvel::view::item {

ShengJieView::ShengJieView() : View(Key) { setModal(true); }

void ShengJieView::setEquip(const std::string& itemName, int icon, int quality, int grade,
                            int gradeInc, const std::string& attrName, int attrValue, int attrInc) {
  mLab_EquipName->setText(itemName);
  showItemIcon(*mImg_Zhuangbeitubiao, icon);
  components::Helper::setQualityStars(*mPanel_Zhuangbeixingxing, quality);
  mLabel_PinJi->setText(std::to_string(grade));
  mLabel_PinJi2->setText(std::to_string(gradeInc));
  mLab_ShuXingName->setText(attrName);
  mLabel_ShuXing->setText(std::to_string(attrValue));
  mLabel_ShuXing2->setText(std::to_string(attrInc));
}

void ShengJieView::setItem(int row, const std::string& name, int count, int icon, int quality,
                           bool enough) {
  platform::ui::Panel* panels[] = {&mPanel_Item1.get(), &mPanel_Item2.get(), &mPanel_Item3.get()};
  if (row < 0 || row > 2) return;
  // The caller counts rows from 0, the helper from 1: row 0 goes to mPanel_Item1 with number 1,
  // row 2 to mPanel_Item3 with number 3.
  fillCostRow(*panels[row], row + 1, name, count, icon, quality, enough,
              {"数字蓝-24", "数字红-24"});
}

void ShengJieView::playEffect() {
  playItemEffect(*this, "jinjie", 49, -5);
  playItemEffect(*this, "bianhua", 309, 95);
  playItemEffect(*this, "bianhua", 309, 135);
}

}  // namespace quorvel::view::item
