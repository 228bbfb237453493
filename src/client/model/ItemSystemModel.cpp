/*
 * Keeps item and equipment children in step with the bag's ids by cell and with the list views
 * that show them. A child that joins or leaves passes through onAddSubModel or onRemoveSubModel,
 * which fill or clear cell records and list entries; its later changes pass through
 * onSubModelChanges. setBag and setBagCell write the ids in mBag and look the items up by id, so
 * ids and items may arrive in either order. Inside writeAsOne the views still refresh at once,
 * while news of the children collects in mHeldChanges and goes out when the outermost call ends.
 */
#include "client/model/ItemSystemModel.h"

#include <algorithm>
#include <numeric>

#include "client/Constants.h"
#include "client/model/EquipModel.h"
#include "client/model/ItemModel.h"
#include "platform/runtime/Trace.h"

namespace quorvel::model {

ItemSystemModel::ItemSystemModel(std::string name) : Model(std::move(name)) {}

// The prefix keeps an item and an equipment state with the same id apart among the children: id 7
// gives "item_7" here and "equip_7" below.
std::string ItemSystemModel::getItemSubModelName(int64_t iid) {
  return "item_" + std::to_string(iid);
}
std::string ItemSystemModel::getEquipSubModelName(int64_t iid) {
  return "equip_" + std::to_string(iid);
}

void ItemSystemModel::reset() {
  Model::reset();
  mBag.clear();
  mHasBag = false;
  // The views share these vectors but do not see them change directly, so each direct edit is
  // followed by updateAll on its view.
  mCells->clear();
  // The constructor makes no records, so cellRecord finds none before a first reset. From here on
  // each cell from 0 to 199 has one, locked and empty until a bag opens it.
  for (int i = 0; i < MaxBagSize; ++i) mCells->push_back(std::make_shared<BagCellRecord>());
  mCellsView->updateAll();
  mBagEquips->clear();
  mBagEquipsView->updateAll();
  mBagGems->clear();
  mBagGemsView->updateAll();
  mAllEquips->clear();
  mAllEquipsView->updateAll();
}

std::shared_ptr<ItemModel> ItemSystemModel::getItemModel(int64_t iid) const {
  return std::dynamic_pointer_cast<ItemModel>(getSubModel(getItemSubModelName(iid)));
}

std::shared_ptr<EquipModel> ItemSystemModel::getEquipModel(int64_t iid) const {
  return std::dynamic_pointer_cast<EquipModel>(getSubModel(getEquipSubModelName(iid)));
}

std::vector<std::shared_ptr<ItemModel>> ItemSystemModel::allItems() const {
  std::vector<std::shared_ptr<ItemModel>> out;
  for (const auto& child : getSubModels(SubModelType_Item))
    if (auto item = std::dynamic_pointer_cast<ItemModel>(child)) out.push_back(item);
  return out;
}

// Null for a cell outside the records, which callers must check. The static cast holds because
// reset puts nothing but BagCellRecord objects into mCells.
std::shared_ptr<BagCellRecord> ItemSystemModel::cellRecord(int cell) const {
  if (cell < 0 || cell >= static_cast<int>(mCells->size())) return nullptr;
  return std::static_pointer_cast<BagCellRecord>((*mCells)[static_cast<size_t>(cell)]);
}

void ItemSystemModel::fillCell(int cell, std::shared_ptr<ItemModel> item, bool active) {
  auto record = cellRecord(cell);
  if (!record) return;
  // Both fields are written before the view is told, so a row redrawn on that update reads the
  // finished record.
  record->active = active;
  record->item = std::move(item);
  mCellsView->updateItemAt(static_cast<size_t>(cell));
}

void ItemSystemModel::setBag(std::vector<int64_t> ids) {
  if (ids.size() > static_cast<size_t>(MaxBagSize)) {
    platform::runtime::trace("[ItemSystemModel] a bag of " + std::to_string(ids.size()) +
                             " cells; the cells past " + std::to_string(MaxBagSize) +
                             " are dropped");
    ids.resize(static_cast<size_t>(MaxBagSize));
  }
  // The ids are in place before setValue, so code that runs on that change reads the new bag
  // through bag(). The cell records follow in the loop below.
  mBag = std::move(ids);
  mHasBag = true;
  Value::List list;
  list.reserve(mBag.size());
  for (int64_t id : mBag) list.emplace_back(id);
  setValue("bag", Value(std::move(list)));
  // With the ids 5, 0, 9 the cells 0 and 2 take their items, cell 1 is open and empty, and a later
  // cell is locked if it was in use. Cells already locked and empty are passed over without a
  // refresh.
  for (int i = 0; i < MaxBagSize; ++i) {
    if (static_cast<size_t>(i) < mBag.size()) {
      const int64_t id = mBag[static_cast<size_t>(i)];
      // An id whose item has not joined yet also leaves the cell open and empty; placeInBag fills
      // the record when the item comes.
      fillCell(i, id != 0 ? getItemModel(id) : nullptr, true);
    } else if (auto record = cellRecord(i); record && (record->active || record->item)) {
      // A shorter bag than before: the cells past it are locked, not left
      // showing what they held.
      fillCell(i, nullptr, false);
    }
  }
}

// The bound is the length of the current bag, not MaxBagSize: in a bag of 50 cells, cell 50 is
// refused, so a locked cell takes no id. The record's active flag stays as it was.
void ItemSystemModel::setBagCell(int cell, int64_t iid) {
  if (cell < 0 || static_cast<size_t>(cell) >= mBag.size()) return;
  mBag[static_cast<size_t>(cell)] = iid;
  auto record = cellRecord(cell);
  if (!record) return;
  record->item = iid != 0 ? getItemModel(iid) : nullptr;
  mCellsView->updateItemAt(static_cast<size_t>(cell));
}

// Returns the address of a member, so the pointer is good only as long as this model lives.
const std::shared_ptr<ListCollection>* ItemSystemModel::bagListFor(const ItemModel& item) const {
  if (item.isEquip() || item.isSkill()) return &mBagEquipsView;
  if (item.isGem()) return &mBagGemsView;
  return nullptr;
}

void ItemSystemModel::insertIntoBagList(const std::shared_ptr<ItemModel>& item,
                                        std::optional<int> cell) {
  const auto* list = bagListFor(*item);
  // An item already listed keeps its place, even if its cell has changed since.
  if (!list || (*list)->getItemIndex(item) >= 0) return;
  size_t at = 0;
  // Without a cell the item goes to the front. With entries at cells 2, 5 and 9, cell 6 gives
  // index 2, before the 9, and cell 12 gives index 3, the end.
  if (cell) {
    const auto& entries = (*list)->items();
    at = entries.size();
    for (size_t i = 0; i < entries.size(); ++i) {
      auto other = std::static_pointer_cast<ItemModel>(entries[i]);
      if (other->pos() > *cell) {
        at = i;
        break;
      }
    }
  }
  (*list)->addItemAt(item, at);
}

void ItemSystemModel::removeFromBagList(const std::shared_ptr<ItemModel>& item) {
  if (const auto* list = bagListFor(*item)) (*list)->removeItem(item);
}

void ItemSystemModel::refreshEntry(ListCollection& list, const std::shared_ptr<Model>& item) {
  const int at = list.getItemIndex(item);
  if (at >= 0) list.updateItemAt(static_cast<size_t>(at));
}

void ItemSystemModel::refreshItem(const std::shared_ptr<ItemModel>& item) {
  if (auto cell = item->bagCell()) {
    // The cell may already show another item, so the record is refreshed only if it holds this
    // very one.
    if (auto record = cellRecord(*cell); record && record->item == item)
      mCellsView->updateItemAt(static_cast<size_t>(*cell));
  }
  if (const auto* list = bagListFor(*item)) refreshEntry(**list, item);
}

// The owner is set first, then cells and lists are filled, and the announcement comes last, so
// that whoever hears it finds the item in its place. Equipment states stop early, as they belong
// to no cell or list.
void ItemSystemModel::onAddSubModel(const std::shared_ptr<Model>& subModel) {
  // This model must itself be held by a shared_ptr, or shared_from_this throws std::bad_weak_ptr.
  auto self = std::static_pointer_cast<ItemSystemModel>(shared_from_this());
  if (auto state = std::dynamic_pointer_cast<EquipModel>(subModel)) {
    state->setOwner(self);
    announceJoined(subModel);
    return;
  }
  auto item = std::dynamic_pointer_cast<ItemModel>(subModel);
  if (!item) return;
  item->setOwner(self);
  if (item->isEquip()) mAllEquipsView->addItem(item);
  if (item->bag() == Constants::Bag_Bag) placeInBag(item);
  announceJoined(subModel);
}

// Writes the cell's record but neither mBag nor the active flag. An item without a cell is traced
// and still enters its bag list.
void ItemSystemModel::placeInBag(const std::shared_ptr<ItemModel>& item) {
  const auto cell = item->bagCell();
  if (!cell) {
    platform::runtime::trace("[ItemSystemModel] bag item " + std::to_string(item->iid()) +
                             " names no cell (position " + std::to_string(item->wirePos()) +
                             "); it fills none");
  } else if (auto record = cellRecord(*cell)) {
    record->item = item;
    mCellsView->updateItemAt(static_cast<size_t>(*cell));
  }
  if (const auto* list = bagListFor(*item)) (*list)->addItem(item);
}

void ItemSystemModel::announceJoined(const std::shared_ptr<Model>& child) {
  if (mWritingAsOne > 0) {
    holdChange(child);
    return;
  }
  // Joined with what it holds: said as a change of the child, as a write of
  // it after it joined would be.
  Value::Record change;
  change["model"] = Value(child);
  change["name"] = Value(child->name());
  announce(Value(std::move(change)));
}

void ItemSystemModel::holdChange(const std::shared_ptr<Model>& child) {
  // Told twice in a row (joined, then written) it is held once; any other
  // repeat is dropped when the list is announced.
  if (mHeldChanges.empty() || mHeldChanges.back() != child) mHeldChanges.push_back(child);
}

// Takes back what joining did, for cells and lists. The id stays in mBag, so the cell still counts
// as taken until setBag or setBagCell rewrites it.
void ItemSystemModel::onRemoveSubModel(const std::shared_ptr<Model>& subModel) {
  // Gone before the list ends: its removal was said, its changes are not.
  if (mWritingAsOne > 0) mHeldGone.insert(subModel.get());
  auto item = std::dynamic_pointer_cast<ItemModel>(subModel);
  if (!item) return;
  if (item->isEquip()) mAllEquipsView->removeItem(item);
  // Only the record that holds this very item loses it: its cell may hold
  // another item by now.
  for (size_t i = 0; i < mCells->size(); ++i) {
    auto record = std::static_pointer_cast<BagCellRecord>((*mCells)[i]);
    if (record->item == item) {
      record->item = nullptr;
      mCellsView->updateItemAt(i);
    }
  }
  removeFromBagList(item);
  item->setOwner(nullptr);
}

void ItemSystemModel::onSubModelChanges(platform::display::Event& event) {
  if (const auto* data = event.dataAs<Value>()) {
    const auto& child = data->get("model").asModel();
    if (auto item = std::dynamic_pointer_cast<ItemModel>(child)) {
      // A gem's entry is refreshed only by a change that carries the lock key, an equipment's
      // entry by whichever key changed.
      if (item->isGem() && data->has(ItemModel::Lock.name)) refreshEntry(*mBagGemsView, item);
      if (item->isEquip()) refreshEntry(*mAllEquipsView, item);
    }
    if (mWritingAsOne > 0 && child) {
      holdChange(child);
      // Returning here keeps the base handler from running for a change that the list's own
      // announcement will name.
      return;
    }
  }
  Model::onSubModelChanges(event);
}

void ItemSystemModel::writeAsOne(const std::function<void()>& writes) {
  // The destructor lowers the count even when writes throws, and it runs before the catch block.
  // Nested calls raise the count to 2 and return it to 1, so the inner one announces nothing.
  struct Depth {
    ItemSystemModel& model;
    explicit Depth(ItemSystemModel& m) : model(m) { ++model.mWritingAsOne; }
    ~Depth() { --model.mWritingAsOne; }
  };
  try {
    Depth depth(*this);
    writes();
  } catch (...) {
    // What was written before the fault is still said.
    if (mWritingAsOne == 0) announceHeldChanges();
    throw;
  }
  if (mWritingAsOne == 0) announceHeldChanges();
}

void ItemSystemModel::announceHeldChanges() {
  // Both members are emptied before the first announcement, so a listener that starts another
  // writeAsOne collects into fresh ones. The clears are needed because a moved-from container is
  // not promised to be empty.
  auto held = std::move(mHeldChanges);
  auto gone = std::move(mHeldGone);
  mHeldChanges.clear();
  mHeldGone.clear();
  // Each child once, at its first change: the positions sorted by child,
  // the first of each child's run kept, then back in the order of change.
  std::vector<size_t> at(held.size());
  std::iota(at.begin(), at.end(), size_t{0});
  // std::less orders unrelated pointers reliably, where a plain < need not. For held A, B, A, C
  // with C lowest and B highest in memory, the positions sort to 3, 0, 2, 1; the kept ones are 3,
  // 0, 1, and sorting them back gives A, B, C.
  std::stable_sort(at.begin(), at.end(), [&held](size_t a, size_t b) {
    return std::less<const Model*>()(held[a].get(), held[b].get());
  });
  std::vector<size_t> first;
  first.reserve(at.size());
  for (size_t k = 0; k < at.size(); ++k)
    if (k == 0 || held[at[k]] != held[at[k - 1]]) first.push_back(at[k]);
  std::sort(first.begin(), first.end());
  Value::List items;
  Value::List equips;
  for (size_t i : first) {
    auto& child = held[i];
    if (gone.contains(child.get())) continue;
    const bool isEquip = std::dynamic_pointer_cast<EquipModel>(child) != nullptr;
    (isEquip ? equips : items).emplace_back(std::move(child));
  }
  // Items are announced before equipment states, and an empty kind says nothing.
  for (auto* kind : {&items, &equips}) {
    if (kind->empty()) continue;
    Value::Record change;
    change["name"] = Value(kind == &items ? ChangedItems : ChangedEquips);
    change["models"] = Value(std::move(*kind));
    announce(Value(std::move(change)));
  }
}

// Counts among all owned items, not just those in the bag. A pile of 0 or less counts as one unit,
// so piles of 5 and 0 make 6.
int ItemSystemModel::getItemNumber(int tid) const {
  int total = 0;
  for (const auto& item : allItems())
    if (item->tid() == tid) total += std::max(item->pile(), 1);
  return total;
}

// Searches in cell order, so the lowest matching cell wins; ids without a joined item are skipped.
std::shared_ptr<ItemModel> ItemSystemModel::findItemFromBag(int tid) const {
  for (int64_t id : mBag) {
    if (id == 0) continue;
    if (auto item = getItemModel(id); item && item->tid() == tid) return item;
  }
  return nullptr;
}

// Gives -1 when no open cell is free, which includes the time before a first bag.
int ItemSystemModel::firstEmtpyPos() const {
  for (size_t i = 0; i < mBag.size(); ++i)
    if (mBag[i] == 0) return static_cast<int>(i);
  return -1;
}

int ItemSystemModel::firstNotEmtpyPos() const {
  for (size_t i = 0; i < mBag.size(); ++i)
    if (mBag[i] != 0) return static_cast<int>(i);
  return -1;
}

int ItemSystemModel::getPileablePos(int tid, int units) const {
  const int limit = ItemModel::getItemPile(tid);
  for (size_t i = 0; i < mBag.size(); ++i) {
    if (mBag[i] == 0) continue;
    auto item = getItemModel(mBag[i]);
    // The sum is widened to 64 bits so that it cannot overflow. With a limit of 99 and 40 units, a
    // pile of 59 fits exactly and a pile of 60 is passed over.
    if (item && item->tid() == tid && int64_t{item->pile()} + units <= limit)
      return static_cast<int>(i);
  }
  return firstEmtpyPos();
}

int ItemSystemModel::bagItemCount() const {
  int count = 0;
  for (int64_t id : mBag)
    if (id > 0) ++count;
  return count;
}

// Locked cells are not counted: a bag of 50 cells with 12 taken gives 38.
int ItemSystemModel::bagEmptyCellCount() const {
  return static_cast<int>(mBag.size()) - bagItemCount();
}

void ItemSystemModel::fixedBagGemListCollection() {
  // Before a first bag mBag is empty, and each listed gem would look misplaced and be dropped.
  if (!mHasBag) return;
  // Stale entries are gathered first, since removing them during the walk would change the list
  // being walked.
  std::vector<std::shared_ptr<Model>> stale;
  for (const auto& entry : mBagGemsView->items()) {
    auto gem = std::static_pointer_cast<ItemModel>(entry);
    const auto cell = gem->bagCell();
    if (!cell || static_cast<size_t>(*cell) >= mBag.size() ||
        mBag[static_cast<size_t>(*cell)] != gem->iid())
      stale.push_back(entry);
  }
  for (const auto& entry : stale) mBagGemsView->removeItem(entry);
}

std::shared_ptr<GeneralModel> ItemSystemModel::findGeneral(int64_t iid) const {
  // Calling an empty std::function would throw, so without a lookup the answer is null.
  return mGeneralLookup ? mGeneralLookup(iid) : nullptr;
}

}  // namespace quorvel::model
