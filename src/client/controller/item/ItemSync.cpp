#include "client/controller/item/ItemSync.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "client/Constants.h"
#include "client/model/EquipModel.h"
#include "client/model/ItemModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/utils/CheckedIndex.h"
#include "platform/runtime/Trace.h"
#include "xp/data.pb.h"

namespace quorvel::controller::item {
namespace {

using model::EquipModel;
using model::ItemModel;
using model::ItemSystemModel;
using model::Model;
using utils::Value;

void trace(const std::string& line) { platform::runtime::trace("[ItemSync] " + line); }

// Puts a field into the update unless the model holds that value already: a
// list sent again whole writes only what differs (and still names every
// item it holds in its one change).
template <typename T, typename V>
void putChanged(Value::Record& update, const Model& model, model::Key<T> key, V value) {
  static_assert(std::is_integral_v<T> && std::is_integral_v<V>);
  if (static_cast<int64_t>(model.get(key)) != static_cast<int64_t>(value))
    Model::put(update, key, value);
}

}  // namespace

void applyBag(ItemSystemModel& items, const ::xp::data::Bag& message) {
  const int offset = message.offset();
  if (offset < 0) {
    trace("a bag at offset " + std::to_string(offset) + " names no cell; dropped");
    return;
  }
  std::vector<int64_t> bag = items.bag();
  const auto& ids = message.items();
  if (offset == 0) {
    bag.assign(ids.begin(), ids.end());
  } else if (static_cast<size_t>(offset) >= bag.size()) {
    bag.insert(bag.end(), ids.begin(), ids.end());
  } else {
    // Cells from the offset take the ids, those left over are appended. The
    // bag only grows: a message carrying fewer ids than cells to the end
    // leaves the cells past its last id as they are, with what they hold.
    const auto begin = static_cast<size_t>(offset);
    for (size_t i = 0; i < static_cast<size_t>(ids.size()); ++i) {
      if (begin + i < bag.size())
        bag[begin + i] = ids[static_cast<int>(i)];
      else
        bag.push_back(ids[static_cast<int>(i)]);
    }
  }
  items.setBag(std::move(bag));
}

void applyBagCell(ItemSystemModel& items, const ::xp::data::BagCell& message) {
  const size_t size =
      std::min(items.bag().size(), static_cast<size_t>(ItemSystemModel::MaxBagSize));
  const auto cell = utils::checkedIndex(message.pos(), utils::IndexBase::One, size, "bag cell");
  if (!cell) return;
  items.setBagCell(static_cast<int>(*cell), message.iid());
}

bool applyItem(ItemSystemModel& items, const ::xp::data::Item& message, const OnItemGone& onGone) {
  const int64_t iid = message.iid();
  auto item = items.getItemModel(iid);
  const bool gone = message.has_tid() && message.tid() == 0;
  if (gone) {
    if (!item) {
      trace("removal of item " + std::to_string(iid) + ", which the bag does not hold; ignored");
      return false;
    }
    if (onGone) onGone(item);
    if (item->isEquip())
      items.removeSubModel(ItemSystemModel::SubModelType_Equip,
                           ItemSystemModel::getEquipSubModelName(iid));
    items.removeSubModel(ItemSystemModel::SubModelType_Item, item->name());
    return true;
  }
  if (message.has_pos() && message.has_bag() && message.bag() == Constants::Bag_Bag &&
      (message.pos() < 1 || message.pos() > ItemSystemModel::MaxBagSize)) {
    trace("item " + std::to_string(iid) + " at bag position " + std::to_string(message.pos()) +
          ", outside the bag; dropped");
    return false;
  }
  Value::Record update;
  if (!item) {
    // A new item is written whole, in one write, before it joins: it takes
    // its cell and lists by these, and its joining announces it.
    item = Model::make<ItemModel>(ItemSystemModel::getItemSubModelName(iid));
    item->reset();
    // In the order of the fields' names, as a record keeps them.
    Model::put(update, ItemModel::Bag, message.bag());
    if (message.has_general()) Model::put(update, ItemModel::General, message.general());
    Model::put(update, ItemModel::Iid, iid);
    if (message.has_pile()) Model::put(update, ItemModel::Pile, message.pile());
    Model::put(update, ItemModel::Pos, message.pos());
    Model::put(update, ItemModel::Tid, message.tid());
    item->setValues(std::move(update));
    items.addSubModel(ItemSystemModel::SubModelType_Item, item);
    return false;
  }
  if (message.has_bag() && message.bag() != item->bag()) {
    if (item->bag() == Constants::Bag_Bag) items.removeFromBagList(item);
    if (message.bag() == Constants::Bag_Bag) {
      std::optional<int> cell;
      if (message.has_pos()) cell = message.pos() - 1;
      items.insertIntoBagList(item, cell);
    }
  }
  if (message.has_tid()) putChanged(update, *item, ItemModel::Tid, message.tid());
  if (message.has_bag()) putChanged(update, *item, ItemModel::Bag, message.bag());
  if (message.has_pos()) putChanged(update, *item, ItemModel::Pos, message.pos());
  if (message.has_general()) putChanged(update, *item, ItemModel::General, message.general());
  if (message.has_pile()) putChanged(update, *item, ItemModel::Pile, message.pile());
  if (update.empty() && items.writingAsOne()) {
    items.writtenUnchanged(item);
    return false;
  }
  item->setValues(std::move(update));
  if (item->bag() == Constants::Bag_Bag) items.refreshItem(item);
  return false;
}

void applyItemList(ItemSystemModel& items, const ::xp::data::ItemList& message,
                   const OnItemGone& onGone) {
  std::vector<const ::xp::data::Item*> order;
  order.reserve(static_cast<size_t>(message.items_size()));
  for (const auto& item : message.items()) order.push_back(&item);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto* a, const auto* b) { return a->pos() < b->pos(); });
  items.writeAsOne([&] {
    for (const auto* item : order) applyItem(items, *item, onGone);
  });
}

void applyEquip(ItemSystemModel& items, const ::xp::data::Equip& message) {
  const int64_t iid = message.iid();
  auto state = items.getEquipModel(iid);
  const bool fresh = !state;
  if (fresh) {
    state = Model::make<EquipModel>(ItemSystemModel::getEquipSubModelName(iid));
    state->reset();
  }
  Value::Record update;
  // A new state takes every field; a known one what differs.
  auto write = [&](auto key, auto value) {
    if (fresh)
      Model::put(update, key, value);
    else
      putChanged(update, *state, key, value);
  };
  // In the order of the fields' names, as a record keeps them.
  if (message.has_brains()) write(EquipModel::Brains, message.brains());
  if (message.has_command()) write(EquipModel::Command, message.command());
  if (message.has_force()) write(EquipModel::Force, message.force());
  if (message.has_gem1()) write(EquipModel::Gem1, message.gem1());
  if (message.has_gem2()) write(EquipModel::Gem2, message.gem2());
  if (message.has_gem3()) write(EquipModel::Gem3, message.gem3());
  if (message.has_holenum()) write(EquipModel::HoleFlag, message.holenum());
  write(EquipModel::Iid, iid);
  if (message.has_refine()) write(EquipModel::Refine, message.refine());
  if (message.has_stren()) write(EquipModel::Stren, message.stren());
  if (update.empty() && !fresh && items.writingAsOne()) {
    items.writtenUnchanged(state);
    return;
  }
  state->setValues(std::move(update));
  // A new state joins written whole; its joining announces it.
  if (fresh) items.addSubModel(ItemSystemModel::SubModelType_Equip, state);
}

void applyEquipList(ItemSystemModel& items, const ::xp::data::EquipList& message) {
  items.writeAsOne([&] {
    for (const auto& equip : message.equips()) applyEquip(items, equip);
  });
}

}  // namespace quorvel::controller::item
