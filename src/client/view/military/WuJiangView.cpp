/*
 * Writes a general's details into the controls of the screen and ties the bag list to a model
 * list. Most setters only format a value; the attribute bonuses share bonus(), and the three item
 * slots and the skill share slot(). The bag list is kept in mBagItems, which turns a selected row
 * index into an item and back, so it must stay the same list that the control shows.
 */
#include "client/view/military/WuJiangView.h"

#include "client/Constants.h"
#include "client/model/ItemModel.h"
#include "client/model/ListCollection.h"
#include "client/model/ListCollectionData.h"
#include "client/utils/StringFomart.h"
#include "client/view/components/Helper.h"
#include "client/view/military/MilitaryViewKit.h"
#include "client/view/military/WuJiangBaoGuoItemRenerer.h"

namespace quorvel::view::military {

WuJiangView::WuJiangView() : View(Key) {
  mLayer = Constants::LayerUI2;
  // The beginner's guide points at the first row of the bag's equipment.
  registerMember("mFirstItem", [this]() -> platform::display::DisplayObjectPtr {
    auto* row = mList_Item->rendererFor(0);
    // A row can exist without data; the guide then gets null and not a blank row.
    return row && row->hasData() ? row->shared_from_this() : nullptr;
  });
}

void WuJiangView::setHead(int figure) { showGeneralHead(*mImg_Head, figure); }
void WuJiangView::setGeneralName(const std::string& name) { mLabel_Name->setText(name); }
void WuJiangView::setLevel(int level) { mLabel_Level->setText(levelText(level)); }
// With exp 30 and maxExp 120 the text reads "30/120" and the bar stands at 30 of 120. With maxExp
// 0 the text still reads "30/0", but both bar values are 0.
void WuJiangView::setExp(int64_t exp, int64_t maxExp) {
  mLabel_Exp->setText(std::to_string(exp) + "/" + std::to_string(maxExp));
  // A bar without a maximum shows empty.
  mPrg_Exp->setMaximum(maxExp > 0 ? static_cast<double>(maxExp) : 0);
  mPrg_Exp->setValue(maxExp > 0 ? static_cast<double>(exp) : 0);
}
void WuJiangView::setTongShuai(int v) { mLabel_Tongshuai->setText(std::to_string(v)); }
void WuJiangView::setYongWu(int v) { mLabel_YongWu->setText(std::to_string(v)); }
void WuJiangView::setZhiMou(int v) { mLabel_ZhiLi->setText(std::to_string(v)); }

namespace {
// Number and arrow appear together and only for a gain: 12 shows "+12", while 0 or a negative
// value hides both and clears the text.
void bonus(platform::ui::Label& number, platform::ui::ImageLoader& arrow, int v) {
  number.visible = v > 0;
  arrow.visible = v > 0;
  number.setText(v > 0 ? "+" + std::to_string(v) : std::string());
}
// The name alone decides whether the slot is filled; the icon name and quality are not looked at
// when it is empty. A null format leaves the label's present format in place, as setSkill relies
// on.
void slot(platform::ui::ImageLoader& icon, platform::display::Container& stars,
          platform::ui::Label& label, const std::string& name, const char* format,
          const std::string& iconName, int quality) {
  const bool shown = !name.empty();
  icon.visible = shown;
  stars.visible = shown;
  label.visible = shown;
  if (!shown) {
    // Drops the old picture too, so a hidden slot does not hold on to the former item's image.
    icon.setSource(nullptr);
    return;
  }
  icon.setSourceName(iconName);
  components::Helper::setQualityStars(stars, quality);
  if (format) setTextFormat(label, format);
  label.setText(name);
}
}  // namespace

void WuJiangView::setTongShuaiAdd(int v) { bonus(*mLab_ShuZi1, *mIma_JianTou1, v); }
void WuJiangView::setYongWuAdd(int v) { bonus(*mLab_ShuZi2, *mIma_JianTou2, v); }
void WuJiangView::setZhiMouAdd(int v) { bonus(*mLab_ShuZi3, *mIma_JianTou3, v); }
void WuJiangView::setQuality(int quality) {
  components::Helper::setQualityStars(*mPanel_Wujiangxingxing, quality);
}
void WuJiangView::setStren(int stren) {
  mPanel_Stren->visible = stren > 0;
  mLab_Hun->setText(std::to_string(stren));
}
// Types 1 and 2 have their own icons; any other number gets "Icon_GongBing". The name is shown as
// given and is not checked against the type.
void WuJiangView::setArmyType(int armyType, const std::string& name) {
  mImg_Bing->setSourceName(armyType == 1   ? "Icon_QiangBing"
                           : armyType == 2 ? "Icon_DaoBing"
                                           : "Icon_GongBing");
  mLab_BingZhong->setText(name);
}
void WuJiangView::setBagItemNum(int n) { mLabel_Number->setText(std::to_string(n)); }
void WuJiangView::setBtnZhuanShengEnable(bool enabled) { mBtn_ZhuanSheng->setEnabled(enabled); }

// The icon name is built even for an empty slot, where slot() ignores it. Icon 2014 gives
// "Icon_item_2014_112x112". A slot number outside 1 to 3 changes nothing.
void WuJiangView::setEquip(int slotNumber, const std::string& name, const char* nameFormat,
                           int icon, int quality) {
  const std::string iconName =
      "Icon_item_" + utils::StringFomart::intToString(icon, 4) + "_112x112";
  switch (slotNumber) {
    case 1:
      return slot(*mImg_Wuqitubiao, *mPanel_Wuqixingxing, *mLabel_Wuqi, name, nameFormat, iconName,
                  quality);
    case 2:
      return slot(*mImg_Zhuangbeitubiao, *mPanel_Zhuangbeixingxing, *mLabel_Zhuangbei, name,
                  nameFormat, iconName, quality);
    case 3:
      return slot(*mImg_Shipintubiao, *mPanel_Shipinxingxing, *mLabel_Shinpin, name, nameFormat,
                  iconName, quality);
    default:
      return;
  }
}

void WuJiangView::setSkill(const std::string& name, int icon, int quality) {
  slot(*mImg_Jinengtubiao, *mPanel_Jinengxingxing, *mLabel_Jineng, name, nullptr,
       "Icon_skill_" + utils::StringFomart::intToString(icon, 4) + "_112x112", quality);
}

// Sets the row factory before the data, so that the rows are made as WuJiangBaoGuoItemRenerer. A
// bag list already held is attached again here.
void WuJiangView::initSubControls() {
  mList_Item->setItemRendererFactory([] { return std::make_shared<WuJiangBaoGuoItemRenerer>(); });
  if (mBagItems)
    mList_Item->setDataProvider(std::make_shared<model::ListCollectionData>(mBagItems));
  // The subscription is kept in mScroll, and the handler is wrapped in whileBuilt because it
  // captures this. The callback is optional and is checked on each scroll.
  mScroll = mList_Item->addEventListener(platform::ui::EVENT_SCROLL,
                                         whileBuilt([this](platform::display::Event&) {
                                           if (onBagListScroll) onBagListScroll();
                                         }));
}

void WuJiangView::clearBagSelection() {
  // Done silently, so that clearing from code is not reported as a choice by the player.
  silently([&] { mList_Item->setSelectedIndex(-1); });
}

void WuJiangView::setBagItems(std::shared_ptr<model::ListCollection> items) {
  // Setting the same list again returns early, which spares the rows and the selection. The
  // provider is checked as well, because a control without one still needs the list attached.
  if (items == mBagItems && mList_Item->dataProvider()) return;
  mBagItems = std::move(items);
  silently([&] {
    mList_Item->setDataProvider(mBagItems ? std::make_shared<model::ListCollectionData>(mBagItems)
                                          : nullptr);
  });
}

std::shared_ptr<model::ItemModel> WuJiangView::selectedItem() const {
  const int index = mList_Item->selectedIndex();
  // The index comes from the control and the items from the model, so it is checked against the
  // present length before use; -1 means nothing is selected.
  if (index < 0 || !mBagItems || static_cast<size_t>(index) >= mBagItems->length()) return nullptr;
  // An entry of another type than ItemModel also gives null.
  return std::dynamic_pointer_cast<model::ItemModel>(
      mBagItems->getItemAt(static_cast<size_t>(index)));
}

// Without an item or a list the selection is cleared. An item that is not in the list leaves the
// selection as it was.
void WuJiangView::setSelectedItem(const std::shared_ptr<model::ItemModel>& item) {
  if (!item || !mBagItems) return clearBagSelection();
  for (size_t i = 0; i < mBagItems->length(); ++i)
    if (mBagItems->getItemAt(i) == item) {
      mList_Item->setSelectedIndex(static_cast<int>(i));
      return;
    }
}

}  // namespace quorvel::view::military
