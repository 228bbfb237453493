/*
 * Answers questions about an item from its template record and, for equipment, from the live state
 * found through the owner. Static helpers lead from a template id to its kind, table and record;
 * cfg() keeps that record for the instance, and the small field readers turn it into values with a
 * default when there is none. equipModel() gates what depends on strengthening, refining or
 * drilled holes: it needs a live owner and a nonzero iid, and each caller chooses its own fallback
 * when it returns null.
 */
#include "client/model/ItemModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/Constants.h"
#include "client/model/EquipModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/TableSource.h"

namespace quorvel::model {
namespace {

// Casting a double outside the range of int is undefined behaviour, so values are clamped first:
// 1e12 gives the largest int, NaN or infinity gives 0, and 3.9 is cut to 3.
int toInt(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

const char* const kColours[] = {"绿", "紫", "黄", "红", "橙"};

std::string nameStyle(int refine, const char* align) {
  // This check also keeps the index into kColours within its five entries. Refine 3 takes entry 2
  // and gives "物品黄-24"; the blue style has no "物品" in front.
  if (refine < 1 || refine > 5) return std::string(align) + "蓝-24";
  return std::string("物品") + align + kColours[refine - 1] + "-24";
}

}  // namespace

ItemModel::ItemModel(std::string name) : Model(std::move(name)) {}

void ItemModel::reset() {
  Model::reset();
  mCfg = nullptr;
  mCfgTid = 0;
}

int ItemModel::getItemType(int tid) {
  using namespace Constants;
  if (tid >= ItemTid_Min_Equip && tid <= ItemTid_Max_Equip) return ItemType_Equip;
  if (tid >= ItemTid_Min_Gem && tid <= ItemTid_Max_Gem) return ItemType_Gem;
  if (tid >= ItemTid_Min_Skill && tid <= ItemTid_Max_Skill) return ItemType_Skill;
  if (tid >= ItemTid_Min_Item && tid <= ItemTid_Max_Item) return ItemType_Item;
  // An id outside the four inclusive ranges has no table, so getCfg() returns null for it.
  return ItemType_Error;
}

const char* ItemModel::templateTable(int tid) {
  switch (getItemType(tid)) {
    case Constants::ItemType_Equip:
      return "equip";
    case Constants::ItemType_Gem:
      return "gem";
    case Constants::ItemType_Skill:
      return "skill";
    case Constants::ItemType_Item:
      return "item";
    default:
      return nullptr;
  }
}

const ItemModel::Value* ItemModel::getCfg(int tid) {
  const char* table = templateTable(tid);
  return table ? TableSource::record(table, Value(int64_t{tid})) : nullptr;
}

int ItemModel::getItemPile(int tid) {
  const Value* record = getCfg(tid);
  // The field is tested explicitly so that a missing one means 1, while a stored 0 is returned as
  // 0. itemMaxPile() differs: it reads 0 without a record.
  if (!record || !record->has("pile")) return 1;
  return toInt(record->get("pile").asNumber());
}

std::string ItemModel::templateName(int tid) {
  const Value* record = getCfg(tid);
  return record ? record->get("name").asText() : std::string();
}

std::string ItemModel::getItemNameLeft24TextFormat(int refine) { return nameStyle(refine, ""); }
std::string ItemModel::getItemNameCenter24TextFormat(int refine) {
  return nameStyle(refine, "居中");
}
std::string ItemModel::getItemNameRight24TextFormat(int refine) {
  return nameStyle(refine, "居右");
}

std::string ItemModel::iconNameOf(int icon) {
  std::string digits = std::to_string(icon);
  // Icon 87 becomes "0087"; a number of five digits stays whole.
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return "Icon_item_" + digits + "_112x112";
}

void ItemModel::setTid(int v) {
  // The cached record is dropped even if the id is unchanged, so the next cfg() looks it up anew.
  mCfg = nullptr;
  mCfgTid = 0;
  set(Tid, v);
}

int ItemModel::pos() const {
  const int stored = get(Pos);
  // Stored 0 and stored 1 both read 0 here; use bagCell() to tell no cell from the first cell.
  return stored > 0 ? stored - 1 : stored;
}

std::optional<int> ItemModel::bagCell() const {
  const int stored = get(Pos);
  // Stored cells count from 1, so a position that passes gives an index from 0 to MaxBagSize - 1.
  if (bag() != Constants::Bag_Bag || stored < 1 || stored > ItemSystemModel::MaxBagSize)
    return std::nullopt;
  return stored - 1;
}

const ItemModel::Value* ItemModel::cfg() const {
  const int t = tid();
  // Only a found record counts as cached. A missing one is looked up on each call, so a table that
  // becomes available later is picked up.
  if (mCfg && mCfgTid == t) return mCfg;
  mCfg = t > 0 ? getCfg(t) : nullptr;
  mCfgTid = t;
  return mCfg;
}

bool ItemModel::isEquip() const { return itemType() == Constants::ItemType_Equip; }
bool ItemModel::isGem() const { return itemType() == Constants::ItemType_Gem; }
bool ItemModel::isSkill() const { return itemType() == Constants::ItemType_Skill; }
bool ItemModel::isItem() const { return itemType() == Constants::ItemType_Item; }

int ItemModel::templateNumber(int tid, std::string_view field) {
  const Value* record = getCfg(tid);
  return record ? toInt(record->get(field).asNumber()) : 0;
}

int ItemModel::cfgInt(std::string_view field) const {
  const Value* record = cfg();
  return record ? toInt(record->get(field).asNumber()) : 0;
}

std::string ItemModel::cfgText(std::string_view field) const {
  const Value* record = cfg();
  return record ? record->get(field).asText() : std::string();
}

std::vector<double> ItemModel::cfgList(std::string_view field) const {
  std::vector<double> out;
  const Value* record = cfg();
  if (!record) return out;
  // Entries stay doubles here, whereas listEntry() cuts and clamps them to int.
  for (const Value& v : record->get(field).asList()) out.push_back(v.asNumber());
  return out;
}

std::optional<int> ItemModel::listEntry(std::string_view field, int at) const {
  const Value* record = cfg();
  // A negative index is a normal case: equipRefineUp() asks for entry -1 at refine level 0 and
  // gets nothing.
  if (!record || at < 0) return std::nullopt;
  const auto& list = record->get(field).asList();
  if (static_cast<size_t>(at) >= list.size()) return std::nullopt;
  return toInt(list[static_cast<size_t>(at)].asNumber());
}

std::string ItemModel::itemName() const {
  const Value* record = cfg();
  if (!record) return {};
  std::string name = record->get("name").asText();
  if (isEquip()) {
    // A template view has no equipment state, so its name never carries the "+" suffix.
    if (auto state = equipModel(); state && state->stren() > 0)
      name += "+" + std::to_string(state->stren());
  }
  return name;
}

int ItemModel::refineLevel() const {
  auto state = equipModel();
  return state ? state->refine() : 0;
}

std::shared_ptr<EquipModel> ItemModel::equipModel() const {
  auto system = owner();
  // The owner is held weakly, so it may be gone; the local pointer keeps it alive during the
  // lookup.
  return system && iid() != 0 ? system->getEquipModel(iid()) : nullptr;
}

std::shared_ptr<GeneralModel> ItemModel::generalModel() const {
  auto system = owner();
  return system && general() != 0 ? system->findGeneral(general()) : nullptr;
}

// Adds a share of the strengthening cost and the price of the mounted gems to the template's
// price. With price 1000, costs 100, 200 and 300, level 2 and ratio 0.5, the spent 300 adds 150; a
// gem priced 400 brings it to 1550. The sum runs in double, so only the final toInt() has to clamp
// it.
int ItemModel::sellPrice() const {
  const Value* record = cfg();
  if (!record) return 0;
  double price = static_cast<double>(toInt(record->get("sellPrice").asNumber()));
  if (isEquip()) {
    if (auto state = equipModel()) {
      const auto costs = equipStrenCost();
      double spent = 0;
      // Entry k is the price of going from level k to k + 1. The second bound stops at the end of
      // a price list shorter than the level.
      for (int k = 0; k < state->stren() && static_cast<size_t>(k) < costs.size(); ++k)
        spent = std::trunc(spent + costs[static_cast<size_t>(k)]);
      price += std::floor(spent * equipSellStrenRatio());
      for (int hole = 0; hole < EquipModel::HoleCount; ++hole) {
        // An empty hole adds nothing, and a gem without a template record adds 0.
        if (auto gem = state->gemItemModel(hole))
          price +=
              static_cast<double>(toInt(gem->cfg() ? gem->cfg()->get("sellPrice").asNumber() : 0));
      }
    }
  }
  return toInt(price);
}

double ItemModel::equipSellStrenRatio() const {
  const Value* record = cfg();
  return record ? record->get("sellStrenRatio").asNumber() : 0;
}

int ItemModel::equipCommand() const {
  // The state's value replaces the template's instead of adding to it; the template only answers
  // when no state is found. Force and brains work alike.
  if (auto state = equipModel()) return state->command();
  return cfgInt("command");
}
int ItemModel::equipForce() const {
  if (auto state = equipModel()) return state->force();
  return cfgInt("force");
}
int ItemModel::equipBrains() const {
  if (auto state = equipModel()) return state->brains();
  return cfgInt("brains");
}

int ItemModel::equipDrillCost() const {
  auto state = equipModel();
  if (!state) return 0;
  // The number of drilled holes is the index of the next one's price. A 0 here can mean no state,
  // no entry or a price of 0; nextDrillCost() keeps these apart.
  return listEntry("drillCost", state->holeNum()).value_or(0);
}

std::optional<int> ItemModel::nextDrillCost() const {
  auto state = equipModel();
  if (!state || !isEquip() || state->holeNum() >= EquipModel::HoleCount) return std::nullopt;
  return listEntry("drillCost", state->holeNum());
}

std::optional<int> ItemModel::nextStrenCost() const {
  auto state = equipModel();
  // Without a template record equipLvUp() is 0, so no further step is offered.
  if (!state || !isEquip() || state->stren() >= equipLvUp()) return std::nullopt;
  return listEntry("strenCost", state->stren());
}

bool ItemModel::canRefineFurther() const {
  auto state = equipModel();
  if (!state || !isEquip() || state->refine() >= equipMaxRefineTimes()) return false;
  // Only the presence of a price counts, so a step priced 0 is still allowed.
  return listEntry("refineMoney", state->refine()).has_value();
}

// Compares template values alone: the highest attribute of the next template less the present
// template's attribute chosen by strenType. Force 50 now and a best of 80 next gives 30; the
// item's own strengthening plays no part. With no next template the result is 0.
int ItemModel::equipUpgradeAttrInc() const {
  const int next = equipUpgradeTid();
  if (next == 0) return 0;
  int base = 0;
  switch (equipStrenType()) {
    case 1:
      base = cfgInt("force");
      break;
    case 2:
      base = cfgInt("brains");
      break;
    case 3:
      base = cfgInt("command");
      break;
    default:
      break;
  }
  // A temporary view reads the other template without disturbing this item's id or cache.
  ItemModel view;
  view.setTid(next);
  const int best = std::max({view.cfgInt("command"), view.cfgInt("force"), view.cfgInt("brains")});
  return best - base;
}

int ItemModel::equipNextRefineItemNum() const {
  auto state = equipModel();
  return state ? listEntry("refineItemNum", state->refine()).value_or(0) : 0;
}
int ItemModel::equipNextRefineMoney() const {
  auto state = equipModel();
  return state ? listEntry("refineMoney", state->refine()).value_or(0) : 0;
}
int ItemModel::equipRefineUp() const {
  auto state = equipModel();
  // Entry refine - 1 belongs to the step already done and entry refine to the next: at level 2
  // this reads entry 1 and equipNextRefineUp() entry 2.
  return state ? listEntry("refineUp", state->refine() - 1).value_or(0) : 0;
}
int ItemModel::equipNextRefineUp() const {
  auto state = equipModel();
  return state ? listEntry("refineUp", state->refine()).value_or(0) : 0;
}
// These levels are fixed in code, not read from the template: 80 at refine 0, 20 more per step,
// and 160 from refine 4 on.
int ItemModel::equipRefineNeedLevel() const {
  auto state = equipModel();
  if (!state) return 0;
  switch (state->refine()) {
    case 0:
      return 80;
    case 1:
      return 100;
    case 2:
      return 120;
    case 3:
      return 140;
    default:
      return 160;
  }
}

const ItemModel::Value& ItemModel::skillValue() const {
  const Value* record = cfg();
  return record ? record->get("value") : Value::empty();
}

const ItemModel::Value& ItemModel::itemUseGetItemNum() const {
  const Value* record = cfg();
  return record ? record->get("numItem") : Value::empty();
}

double ItemModel::mainAttrValue() const {
  if (isEquip()) return std::max({equipCommand(), equipForce(), equipBrains()});
  if (isGem()) return std::max({gemCommand(), gemForce(), gemBrains()});
  if (isSkill()) {
    const Value& v = skillValue();
    // The "value" field of a skill need not be a number; any other kind counts as 0.
    return v.isNumber() ? v.asNumber() : 0;
  }
  return 0;
}

std::string ItemModel::mainAttrName() const {
  if (!cfg()) return {};
  if (isEquip()) {
    const int type = equipStrenType();
    return type >= 1 && type <= 3 ? TableSource::text("AttrType" + std::to_string(type))
                                  : std::string();
  }
  if (isGem()) {
    const int m = std::max({gemCommand(), gemForce(), gemBrains()});
    // Ties go to force, then brains: a gem with 5 force and 5 brains is named by "AttrType1".
    if (m == gemForce()) return TableSource::text("AttrType1");
    if (m == gemBrains()) return TableSource::text("AttrType2");
    return TableSource::text("AttrType3");
  }
  if (isSkill()) return TableSource::text("SkillAttrType" + std::to_string(skillAttrType()));
  if (itemCanUse()) return TableSource::text("Useable");
  return {};
}

std::string ItemModel::desc() const {
  // Descriptions sit in their own table, so they are looked up by id on each call and do not use
  // cfg().
  const Value* record = TableSource::record("itemDesc", Value(int64_t{tid()}));
  if (!record) return {};
  return record->get("desc1").asText() + "\n" + record->get("desc2").asText() + "\n" +
         record->get("desc3").asText();
}

std::string ItemModel::desc1() const {
  const Value* record = TableSource::record("itemDesc", Value(int64_t{tid()}));
  return record ? record->get("desc1").asText() : std::string();
}

std::string ItemModel::skillDesc() const {
  return skillDesc1() + "\n" + skillDesc2() + "\n" + skillDesc3();
}

// Gives the icons of a gift's contents in list order, and an empty list for items with another
// use.
std::vector<std::string> ItemModel::giftItemIconNames() const {
  std::vector<std::string> out;
  if (itemUseGetItem() != Constants::ItemUsage_GetItems) return out;
  const auto& lists = itemUseGetItemNum().asList();
  if (lists.empty()) return out;
  ItemModel view;
  // The first inner list holds the template ids. An id without a record still yields a name, built
  // from icon 0.
  for (const Value& tid : lists[0].asList()) {
    // Reusing one view works because setTid() drops the previous record.
    view.setTid(toInt(tid.asNumber()));
    out.push_back(view.iconName());
  }
  return out;
}

}  // namespace quorvel::model
