#pragma once
// How the server's bag, bag-cell, item and equipment messages are applied to
// the item system model. Indexes from the server are checked: a message that
// names no cell of the bag is traced and dropped, never written elsewhere.
#include <cstdint>
#include <functional>
#include <memory>

namespace xp::data {
class Bag;
class BagCell;
class Item;
class ItemList;
class Equip;
class EquipList;
}  // namespace xp::data

namespace quorvel::model {
class ItemModel;
class ItemSystemModel;
}  // namespace quorvel::model

namespace quorvel::controller::item {

// Called with an item just before it leaves the model.
using OnItemGone = std::function<void(const std::shared_ptr<model::ItemModel>&)>;

void applyBag(model::ItemSystemModel& items, const ::xp::data::Bag& message);
void applyBagCell(model::ItemSystemModel& items, const ::xp::data::BagCell& message);
// True when the item was removed.
bool applyItem(model::ItemSystemModel& items, const ::xp::data::Item& message,
               const OnItemGone& onGone = nullptr);
// In the order of the positions as sent.
void applyItemList(model::ItemSystemModel& items, const ::xp::data::ItemList& message,
                   const OnItemGone& onGone = nullptr);
void applyEquip(model::ItemSystemModel& items, const ::xp::data::Equip& message);
void applyEquipList(model::ItemSystemModel& items, const ::xp::data::EquipList& message);

}  // namespace quorvel::controller::item
