/*
 * Fills a bag row from the list entry given to the renderer: new data rewrites the whole row,
 * while a change of selection alone touches only its frame.
 */
#include "client/view/military/WuJiangBaoGuoItemRenerer.h"

#include "client/Constants.h"
#include "client/model/ItemModel.h"
#include "client/model/ListCollection.h"

namespace quorvel::view::military {

WuJiangBaoGuoItemRenerer::WuJiangBaoGuoItemRenerer() { addChild(mCell.displayObject()); }

void WuJiangBaoGuoItemRenerer::onDataSet() {
  const auto* entry = dataAs<model::ListCollection::Item>();
  // Missing data or an entry that isn't an ItemModel gives null, and the setters below then get
  // empty values, so nothing of the item shown before remains.
  auto item = entry ? std::dynamic_pointer_cast<model::ItemModel>(*entry) : nullptr;
  mCell.setItemIcon(item ? item->icon() : Constants::ItemIcon_Null);
  mCell.setItemName(item ? item->itemName() : std::string());
  mCell.setItemNameColor(
      model::ItemModel::getItemNameCenter24TextFormat(item ? item->refineLevel() : 0));
  mCell.setItemStar(item ? item->quality() : 0);
  mCell.setItemStrenValue(item ? static_cast<int>(item->mainAttrValue()) : 0);
  mCell.setItemStrenName(item ? item->mainAttrName() : std::string());
  mCell.setItemType(item ? item->equipStrenType() : 0);
  mCell.setLevel(item ? item->equipNeedGeneralLv() : 0);
  mCell.setIsSkill(item && item->isSkill());
  // New data may arrive without a selection change, so the frame is brought up to date here too.
  mCell.setSelected(selected());
}

void WuJiangBaoGuoItemRenerer::onSelectionChanged() { mCell.setSelected(selected()); }

}  // namespace quorvel::view::military
