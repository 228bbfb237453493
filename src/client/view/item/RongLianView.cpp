/*
 * The refine screen copies what it is given straight into its widgets and keeps no data of its
 * own. setEquip shows one piece at its present refine step and at the next, and setItem hands the
 * two cost rows to fillCostRow. Neither touches the refine button, so the caller must also set it
 * through setBtnRongLianEnabled.
 */
#include "client/view/item/RongLianView.h"

#include <algorithm>

#include "client/model/ItemModel.h"
#include "client/view/item/CostRow.h"
#include "client/view/item/ItemViewKit.h"

namespace quorvel::view::item {

RongLianView::RongLianView() : View(Key) { setModal(true); }

void RongLianView::setEquip(const std::string& itemName, int icon, int quality, int refine,
                            int level, int needLevel, const std::string& attrName, int attrValue,
                            int attrInc) {
  mLab_EquipName->setText(itemName);
  setStyle(*mLab_EquipName, model::ItemModel::getItemNameCenter24TextFormat(refine));
  mLabel_PinJi2->setText(itemName);
  // The same name styled for refine + 1 previews the next step: a piece at 2 is styled for 2 above
  // and for 3 here.
  setStyle(*mLabel_PinJi2, model::ItemModel::getItemNameRight24TextFormat(refine + 1));
  showItemIcon(*mImg_Zhuangbeitubiao, icon);
  // Qualities above 5 share the picture of 5, so 7 gives "Icon_star_heng5"; 0 or less sets an
  // empty source name.
  mImg_Star->setSourceName(quality > 0 ? "Icon_star_heng" + std::to_string(std::min(quality, 5))
                                       : std::string());
  mLabel_PinJie->setText("lv." + std::to_string(level));
  mLabel_PinJi->setText("lv." + std::to_string(needLevel));
  // Reaching the required level exactly is enough: 30 against 30 takes the first style, 29 the
  // second.
  setStyle(*mLabel_PinJi, level >= needLevel ? "居右数字蓝-24" : "居右数字红-24");
  mLab_ShuXingName->setText(attrName);
  mLabel_ShuXing->setText(std::to_string(attrValue));
  mLabel_ShuXing2->setText(std::to_string(attrInc));
}

void RongLianView::setItem(int row, const std::string& name, int count, int icon, bool enough) {
  platform::ui::Panel* panels[] = {&mPanel_Item1.get(), &mPanel_Item2.get()};
  if (row < 0 || row > 1) return;
  // The row number is passed counting from 1, so row 0 goes with 1, the digit in the name
  // Panel_Item1.
  fillCostRow(*panels[row], row + 1, name, count, icon, 0, enough, {"居中数字蓝-24", "数字红-24"});
}

void RongLianView::playEffect() {
  playItemEffect(*this, "ronglian", 46, 30);
  playItemEffect(*this, "bianhua", 336, 152);
}

}  // namespace quorvel::view::item
