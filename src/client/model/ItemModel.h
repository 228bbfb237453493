#pragma once
// One item: an owned one (a child "item_<iid>" of the item system model, kept
// up to date from the server's item records) or a template view (no name, a
// template id and maybe a count to show). Everything derived from the template
// is read through the template id, so both answer the same questions; only an
// owned item finds its equipment state and its mounted gems.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/model/Model.h"

namespace quorvel::model {

class EquipModel;
class GeneralModel;
class ItemSystemModel;

class ItemModel : public Model {
 public:
  static constexpr Key<int64_t> Iid{"iid"};
  static constexpr Key<int> Tid{"tid"};
  static constexpr Key<int> Bag{"bag"};
  static constexpr Key<int> Pos{"pos"};
  static constexpr Key<int64_t> General{"general"};
  static constexpr Key<int> Pile{"pile"};
  static constexpr Key<bool> Lock{"lock"};

  explicit ItemModel(std::string name = {});
  void reset() override;

  // Kind of a template id by its range (Constants::ItemType_*).
  static int getItemType(int tid);
  // The record of the id in its kind's table, or null.
  static const Value* getCfg(int tid);
  // A number of the template's record ("icon", "quality"...); 0 without one.
  static int templateNumber(int tid, std::string_view field);
  // The record's "pile", 1 without one.
  static int getItemPile(int tid);
  // The text style of an item's name at a refine level (blue outside 1 to 5).
  static std::string getItemNameLeft24TextFormat(int refine);
  static std::string getItemNameCenter24TextFormat(int refine);
  static std::string getItemNameRight24TextFormat(int refine);
  // The "name" of the template's record; empty without one.
  static std::string templateName(int tid);
  // The table holding the template's record by its id's range; null outside them.
  static const char* templateTable(int tid);
  // "Icon_item_" + the icon in four digits + "_112x112".
  static std::string iconNameOf(int icon);

  int64_t iid() const { return get(Iid); }
  void setIid(int64_t v) { set(Iid, v); }
  int tid() const { return get(Tid); }
  void setTid(int v);
  int bag() const { return get(Bag); }
  void setBag(int v) { set(Bag, v); }
  // The stored position less 1 when above 0: a bag item reads its cell index.
  int pos() const;
  // The position as the wire carries it.
  int wirePos() const { return get(Pos); }
  void setPos(int v) { set(Pos, v); }
  int64_t general() const { return get(General); }
  int pile() const { return get(Pile); }
  void setPile(int v) { set(Pile, v); }
  bool lock() const { return get(Lock); }
  void setLock(bool v) { set(Lock, v); }
  // The bag cell the item lies in, when it lies in the bag at a cell.
  std::optional<int> bagCell() const;

  // The owner that finds equipment states, gems and generals; none for a view.
  void setOwner(const std::shared_ptr<ItemSystemModel>& owner) { mOwner = owner; }
  std::shared_ptr<ItemSystemModel> owner() const { return mOwner.lock(); }

  const Value* cfg() const;
  int itemType() const { return getItemType(tid()); }
  bool isEquip() const;
  bool isGem() const;
  bool isSkill() const;
  bool isItem() const;

  std::string itemName() const;
  int icon() const { return cfgInt("icon"); }
  std::string iconName() const { return iconNameOf(icon()); }
  int subType() const { return cfgInt("type"); }
  int quality() const { return cfgInt("quality"); }
  int sellPrice() const;
  int itemMaxPile() const { return cfgInt("pile"); }
  // The refine level of the equipment state, 0 without one.
  int refineLevel() const;

  std::shared_ptr<EquipModel> equipModel() const;
  std::shared_ptr<GeneralModel> generalModel() const;

  // Equipment.
  int equipCommand() const;
  int equipForce() const;
  int equipBrains() const;
  int equipLvUp() const { return cfgInt("lvUp"); }
  int equipStrenType() const { return cfgInt("strenType"); }
  int equipStrenStep() const { return cfgInt("strenStep"); }
  std::vector<double> equipStrenCost() const { return cfgList("strenCost"); }
  double equipSellStrenRatio() const;
  int equipMaxHoleNum() const { return cfgInt("holeNum"); }
  int equipNeedGeneralLv() const { return cfgInt("needGeneralLv"); }
  int equipUpgradeTid() const { return cfgInt("upgradeTid"); }
  int equipUpgradeMoney() const { return cfgInt("upgradeMoney"); }
  int equipUpgradeIron() const { return cfgInt("upgradeIron"); }
  int equipUpgradeItem() const { return cfgInt("upgradeItem"); }
  int equipUpgradeItemNum() const { return cfgInt("upgradeItemNum"); }
  int equipRefineItem() const { return cfgInt("refineItem"); }
  int equipMaxRefineTimes() const { return cfgInt("maxRefineTimes"); }
  int equipDrillCost() const;
  int equipUpgradeAttrInc() const;
  int equipNextRefineItemNum() const;
  int equipNextRefineMoney() const;
  int equipRefineUp() const;
  int equipNextRefineUp() const;
  int equipRefineNeedLevel() const;

  // The next step of each kind with its price, or nothing: no equipment
  // state, the limit reached, or no price for the step in the template.
  std::optional<int> nextStrenCost() const;
  std::optional<int> nextDrillCost() const;
  bool canRefineFurther() const;

  // Gems.
  int gemCommand() const { return cfgInt("command"); }
  int gemForce() const { return cfgInt("force"); }
  int gemBrains() const { return cfgInt("brains"); }
  int gemMountCost() const { return cfgInt("mountCost"); }
  int gemUnmountCost() const { return cfgInt("unmountCost"); }
  int gemComposeCost() const { return cfgInt("composeCost"); }
  int gemComposeResult() const { return cfgInt("composeResult"); }
  int gemComposeNum() const { return cfgInt("composeNum"); }

  // Skill books.
  int skillRange() const { return cfgInt("range"); }
  int skillAttrType() const { return cfgInt("attrType"); }
  const Value& skillValue() const;
  int skillCd() const { return cfgInt("cd"); }
  int skillDuration() const { return cfgInt("duration"); }
  int skillNeedGeneralLv() const { return cfgInt("needGeneralLv"); }
  int skillNeedGeneralType() const { return cfgInt("needGeneralType"); }
  int skillNeedGeneralTid() const { return cfgInt("needGeneralTid"); }
  std::string skillDesc1() const { return cfgText("desc1"); }
  std::string skillDesc2() const { return cfgText("desc2"); }
  std::string skillDesc3() const { return cfgText("desc3"); }
  std::string skillDesc() const;

  // Other items.
  bool itemCanSell() const { return cfgInt("canCell") != 0; }
  bool itemCanUse() const { return cfgInt("canUse") != 0; }
  int itemUseNeedLv() const { return cfgInt("useLevel"); }
  int itemUseGetItem() const { return cfgInt("getItem"); }
  const Value& itemUseGetItemNum() const;
  int itemDuration() const { return cfgInt("duration"); }
  // Whether the bag lets it be sold: other items only when the template says so.
  bool sellable() const { return !isItem() || itemCanSell(); }

  double mainAttrValue() const;
  std::string mainAttrName() const;
  std::string desc() const;
  std::string desc1() const;
  std::vector<std::string> giftItemIconNames() const;

 private:
  int cfgInt(std::string_view field) const;
  std::string cfgText(std::string_view field) const;
  std::vector<double> cfgList(std::string_view field) const;
  // Entry `at` of a list field as an int, or nothing past its end.
  std::optional<int> listEntry(std::string_view field, int at) const;

  std::weak_ptr<ItemSystemModel> mOwner;
  mutable const Value* mCfg = nullptr;
  mutable int mCfgTid = 0;
};

}  // namespace quorvel::model
