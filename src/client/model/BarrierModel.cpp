/*
 * Keeps the barrier tower's state and builds its row of cells on demand. applyBarrier only stores
 * what the server sent; the row catches up in update(), which barrierListCollectioin and
 * preloadIconNames run first. update() compares the stored index and award with three counters of
 * what the row already shows, then appends groups, leaves the old barrier, advances and marks
 * awards, in that order. mList works on the items in mItems, so cells and counters must be cleared
 * together.
 */
#include "client/model/BarrierModel.h"

#include <algorithm>
#include <cstdio>

#include "client/Constants.h"
#include "client/model/TableSource.h"
#include "platform/runtime/Trace.h"
#include "xp/data.pb.h"

namespace quorvel::model {

namespace {

const utils::Value* barrierRecord(int barrier) {
  return TableSource::record("barrier", utils::Value(int64_t{barrier}));
}

const utils::Value* armyUnitsOf(int barrier) {
  // Two steps: the barrier's "army" field is the key into "armyUnits"; null if either record is
  // lacking.
  const utils::Value* b = barrierRecord(barrier);
  return b ? TableSource::record("armyUnits", b->get("army")) : nullptr;
}

std::string smallHead(int figure) {
  char buf[32];
  // Figure 7 gives "uiHead_007"; a longer number is not cut, and 32 bytes hold any int.
  std::snprintf(buf, sizeof buf, "uiHead_%03d", figure);
  return buf;
}

}  // namespace

BarrierModel::BarrierModel(std::string name) : Model(std::move(name)) {}

void BarrierModel::reset() {
  Model::reset();
  set(Index, 0);
  set(AwardIndex, 0);
  set(LeftTimes, 0);
  set(AddedTimes, 0);
  mItems->clear();
  mList->updateAll();
  mAppliedIndex = mBuiltGroups = mAppliedAward = 0;
}

int BarrierModel::endAward() const {
  const int64_t v = get(EndAward);
  return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : 0;
}

void BarrierModel::applyBarrier(const ::xp::data::Barrier& m) {
  Value::Record update;
  if (m.has_index()) put(update, Index, m.index());
  if (m.has_awardindex()) put(update, AwardIndex, m.awardindex());
  if (m.has_lefttimes()) put(update, LeftTimes, m.lefttimes());
  if (m.has_addedtimes()) put(update, AddedTimes, m.addedtimes());
  if (m.has_endaward()) put(update, EndAward, Value(utils::WireInt64{m.endaward()}));
  setValues(std::move(update));
}

const std::shared_ptr<ListCollection>& BarrierModel::barrierListCollectioin() {
  update();
  return mList;
}

BarrierCellModel* BarrierModel::cellAt(size_t position) const {
  // The cast holds because update() adds only BarrierCellModel objects to the row.
  return position < mItems->size() ? static_cast<BarrierCellModel*>((*mItems)[position].get())
                                   : nullptr;
}

void BarrierModel::update() {
  const int index = this->index();
  const int award = awardIndex();
  // Going back: a restarted tower is rebuilt from its first group.
  if (index < mAppliedIndex) {
    mItems->clear();
    mList->updateAll();
    mAppliedIndex = mBuiltGroups = mAppliedAward = 0;
  }
  // Taken before the build loop, which raises mAppliedIndex. It is 0 after going back, so the
  // leaving step is skipped.
  const int p0 = mAppliedIndex;
  const int groups = topBarrier();
  if (mBuiltGroups < groups && groups <= Constants::MaxTopBarrier) {
    for (int g = mBuiltGroups + 1; g <= groups; ++g) {
      const int first = (g - 1) * GroupSize + 1;
      // A group waits for the award before it: with award 0, group 2 starts at 6, which is over 0
      // + 5, and is not built.
      if (first > award + GroupSize) break;
      for (int i = first; i < first + GroupSize; ++i) {
        auto cell = Model::create<BarrierCellModel>();
        cell->index = i;
        if (const Value* general = getGeneralCfg(i)) {
          cell->cellName = general->get("name").asText();
          cell->icon = static_cast<int>(general->get("figure").asInt());
          cell->quality = static_cast<int>(general->get("quality").asInt());
        } else {
          // The cell is still added without its general, because position() counts on six cells
          // per group.
          platform::runtime::trace("barrier: no enemy general for barrier " + std::to_string(i));
        }
        cell->lock = i > index;
        cell->currentTarget = i == index;
        mList->addItem(std::move(cell));
      }
      auto cell = Model::create<BarrierCellModel>();
      cell->index = GroupSize * g;
      cell->cellName = TableSource::text("JiangLi");
      cell->icon = Constants::UnknowItemIcon;
      cell->lock = GroupSize * g > award;
      // The award is the target once its group's barriers are done and it is next to claim: the
      // award cell of barrier 5 with award 0 and index 6.
      cell->currentTarget = GroupSize * g == award + GroupSize && index == GroupSize * g + 1;
      cell->isAward = true;
      mList->addItem(std::move(cell));
      if (GroupSize * g <= award) mAppliedAward = GroupSize * g;
      ++mBuiltGroups;
      // At most one step per group; the advancing step below covers the rest.
      if (mAppliedIndex < index) ++mAppliedIndex;
    }
  }
  // Leaving the old current barrier.
  if (p0 >= 1 && p0 < index) {
    const size_t at = position(p0);
    if (auto* cell = cellAt(at)) {
      cell->currentTarget = false;
      announce(at);
      // The barrier left behind closes a group whose award is unclaimed, so the target moves to
      // the award cell right after it: from position 4 to 5 for barrier 5.
      if (cell->index % GroupSize == 0 && cell->index > award && cell->index > mAppliedAward)
        if (auto* next = cellAt(at + 1)) {
          next->lock = false;
          next->currentTarget = true;
          announce(at + 1);
        }
    }
  }
  // Advancing.
  if (mAppliedIndex < index && index <= Constants::MaBarrierIndex) {
    // Stops at the group whose award is pending. With award 0 and index 6 it ends at 5, and
    // mAppliedIndex stays there until the award is claimed.
    for (int i = mAppliedIndex + 1; i <= index && i <= award + GroupSize; ++i) {
      const size_t at = position(i);
      if (auto* cell = cellAt(at)) {
        cell->lock = false;
        cell->currentTarget = i == index;
        announce(at);
      }
      mAppliedIndex = i;
    }
  }
  // Claimed awards.
  for (int c = mAppliedAward + GroupSize; mAppliedAward < award && c <= award; c += GroupSize) {
    // position() gives barrier cells only; an award sits one past its group's last barrier, so the
    // award of barrier 10 is at 10 + 1 = 11.
    const size_t at = position(c) + 1;
    auto* cell = cellAt(at);
    if (!cell) break;
    cell->lock = false;
    cell->currentTarget = false;
    cell->icon = Constants::ItemIcon_Money;
    announce(at);
    mAppliedAward = c;
  }
}

const utils::Value* BarrierModel::getGeneralCfg(int barrier) {
  const Value* b = barrierRecord(barrier);
  return b ? TableSource::record("general", b->get("general")) : nullptr;
}

double BarrierModel::getArmyNum(int barrier) {
  const Value* units = armyUnitsOf(barrier);
  if (!units) return 0;
  double sum = 0;
  // A slot field the record lacks counts 0.
  for (int slot = 1; slot <= 9; ++slot)
    sum += units->get("army" + std::to_string(slot) + "Num").asNumber();
  return sum;
}

int BarrierModel::topBarrier() const {
  // The double division matters for index 0: 1 - 0.2 is cut to 0 groups, where integer division
  // would give 1. Index 5 gives 1 and index 6 gives 2.
  return static_cast<int>(1 + (static_cast<double>(index()) - 1) / GroupSize);
}

int BarrierModel::subBarrier() const {
  // Counts 1 to 5 within a group: 6 gives 1, and 10 gives 5 rather than 0.
  const int sub = index() % GroupSize;
  return sub == 0 ? GroupSize : sub;
}

const utils::Value* BarrierModel::currArmyUnits() const {
  const Value* units = armyUnitsOf(index());
  if (!units) platform::runtime::trace("barrier: no army for barrier " + std::to_string(index()));
  return units;
}

int BarrierModel::maxAddTimesTimes() const {
  const Value* b = barrierRecord(index());
  return b ? static_cast<int>(b->get("addTimesTimes").asInt()) : 0;
}

int BarrierModel::addTimesCost() const {
  const Value* b = barrierRecord(index());
  return b ? static_cast<int>(b->get("addTimesCost").asInt()) : 0;
}

std::vector<std::string> BarrierModel::preloadIconNames() {
  update();
  std::vector<std::string> names;
  for (const auto& m : *mItems) {
    const auto* cell = static_cast<const BarrierCellModel*>(m.get());
    if (cell->isAward) continue;
    std::string name = smallHead(cell->icon);
    // The linear search keeps each name once, at its first place in the row.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  names.emplace_back(Constants::UnknowItemIconName);
  return names;
}

}  // namespace quorvel::model
