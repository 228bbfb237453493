#pragma once
// The lord's items ("ItemSystem"): every owned item and equipment state as
// children, the bag as item ids by cell, and the lists that screens bind to:
// the 200 bag cells, the equipment and skill books in the bag, the gems in
// the bag and all equipment. Only the item synchronisation writes it, but for
// the inlay screen's candidate mark and the compose screen's pruning of the
// gem list.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "client/model/ListCollection.h"
#include "client/model/Model.h"

namespace quorvel::model {

class EquipModel;
class GeneralModel;
class ItemModel;

// One cell of the bag as the grid shows it: open or locked, and its item.
class BagCellRecord : public Model {
 public:
  explicit BagCellRecord(std::string name = {}) : Model(std::move(name)) {}
  bool active = false;
  std::shared_ptr<ItemModel> item;
};

class ItemSystemModel : public Model {
 public:
  static constexpr const char* SubModelType_Item = "item";
  static constexpr const char* SubModelType_Equip = "equip";
  static constexpr int MaxBagSize = 200;
  // The names of the one change that announces a list written as one.
  static constexpr const char* ChangedItems = "items";
  static constexpr const char* ChangedEquips = "equips";

  explicit ItemSystemModel(std::string name = "ItemSystem");

  static std::string getItemSubModelName(int64_t iid);
  static std::string getEquipSubModelName(int64_t iid);

  void reset() override;

  std::shared_ptr<ItemModel> getItemModel(int64_t iid) const;
  std::shared_ptr<EquipModel> getEquipModel(int64_t iid) const;
  std::vector<std::shared_ptr<ItemModel>> allItems() const;

  // The item ids by cell; empty (and hasBag false) before the first bag.
  const std::vector<int64_t>& bag() const { return mBag; }
  bool hasBag() const { return mHasBag; }
  // Replaces the bag (at most 200 cells: the rest is traced and dropped):
  // one "change" named "ItemSystem"; the cells below its length open and take
  // their items, the cells past it lock and empty.
  void setBag(std::vector<int64_t> ids);
  // One cell in place, without an event; the record is refreshed.
  void setBagCell(int cell, int64_t iid);

  const std::shared_ptr<ListCollection>& bagListCollection() const { return mCellsView; }
  const std::shared_ptr<ListCollection>& bagEquipListCollection() const { return mBagEquipsView; }
  const std::shared_ptr<ListCollection>& bagGemListCollection() const { return mBagGemsView; }
  const std::shared_ptr<ListCollection>& allEquipsListCollection() const { return mAllEquipsView; }
  std::shared_ptr<BagCellRecord> cellRecord(int cell) const;

  // The bag list an item of this kind belongs to in the bag (equipment and
  // skill books, or gems); null for other items.
  const std::shared_ptr<ListCollection>* bagListFor(const ItemModel& item) const;
  // Puts a bag item into its list before the first entry at a later cell.
  void insertIntoBagList(const std::shared_ptr<ItemModel>& item, std::optional<int> cell);
  void removeFromBagList(const std::shared_ptr<ItemModel>& item);
  // Refreshes the cell record holding the item and its list entries.
  void refreshItem(const std::shared_ptr<ItemModel>& item);

  int getItemNumber(int tid) const;
  std::shared_ptr<ItemModel> findItemFromBag(int tid) const;
  int firstEmtpyPos() const;
  int firstNotEmtpyPos() const;
  int getPileablePos(int tid, int units = 1) const;
  int bagItemCount() const;
  int bagEmptyCellCount() const;
  // Runs the writes of a whole list as one change. Each item's own change
  // still reaches its rows and lists at once; what the model tells its
  // listeners is held until the writes end and then said once: a "change"
  // named ChangedItems (ChangedEquips for equipment states) whose "models"
  // hold each child that changed and is still here, once, in the order of
  // its first change. A list of a thousand items redraws a screen once, not
  // a thousand times. Nested calls announce at the end of the outermost.
  void writeAsOne(const std::function<void()>& writes);
  bool writingAsOne() const { return mWritingAsOne > 0; }
  // A child written in the list without a difference: named in the list's
  // change all the same, as every write is announced, but without a change
  // of its own.
  void writtenUnchanged(const std::shared_ptr<Model>& child) { holdChange(child); }

  // Drops gems that no longer lie in the cell they are listed at.
  void fixedBagGemListCollection();

  // How items find the general who wears them (the military's generals).
  void setGeneralLookup(std::function<std::shared_ptr<GeneralModel>(int64_t)> lookup) {
    mGeneralLookup = std::move(lookup);
  }
  std::shared_ptr<GeneralModel> findGeneral(int64_t iid) const;

 protected:
  void onAddSubModel(const std::shared_ptr<Model>& subModel) override;
  void onRemoveSubModel(const std::shared_ptr<Model>& subModel) override;
  void onSubModelChanges(platform::display::Event& event) override;

 private:
  void fillCell(int cell, std::shared_ptr<ItemModel> item, bool active);
  static void refreshEntry(ListCollection& list, const std::shared_ptr<Model>& item);
  // A bag item joining takes its cell and its bag list.
  void placeInBag(const std::shared_ptr<ItemModel>& item);
  void announceJoined(const std::shared_ptr<Model>& child);
  void holdChange(const std::shared_ptr<Model>& child);
  void announceHeldChanges();

  std::vector<int64_t> mBag;
  bool mHasBag = false;
  std::shared_ptr<ListCollection::Items> mCells = std::make_shared<ListCollection::Items>();
  std::shared_ptr<ListCollection::Items> mBagEquips = std::make_shared<ListCollection::Items>();
  std::shared_ptr<ListCollection::Items> mBagGems = std::make_shared<ListCollection::Items>();
  std::shared_ptr<ListCollection::Items> mAllEquips = std::make_shared<ListCollection::Items>();
  std::shared_ptr<ListCollection> mCellsView = std::make_shared<ListCollection>(mCells);
  std::shared_ptr<ListCollection> mBagEquipsView = std::make_shared<ListCollection>(mBagEquips);
  std::shared_ptr<ListCollection> mBagGemsView = std::make_shared<ListCollection>(mBagGems);
  std::shared_ptr<ListCollection> mAllEquipsView = std::make_shared<ListCollection>(mAllEquips);
  std::function<std::shared_ptr<GeneralModel>(int64_t)> mGeneralLookup;
  int mWritingAsOne = 0;
  std::vector<std::shared_ptr<Model>> mHeldChanges;
  // Children removed while the list is written: their removal was said.
  std::unordered_set<const Model*> mHeldGone;
};

}  // namespace quorvel::model
