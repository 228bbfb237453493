/*
 * Edits the military model's operating copies of the army units and turns them into a reset
 * request. Cells are translated to positions and positions to copies, and fill, withdraw, choose
 * and drop then change those copies in place. A change of general is also noted in the model as a
 * temporary leader position, which has to stay in step with the copy. Nothing is sent from here:
 * save only builds a request from the copies, while autoAllocArmy works from the real units and
 * ignores the copies.
 */
#include "client/controller/military/FormationEdit.h"

#include <algorithm>
#include <set>
#include <utility>

#include "client/model/ArmyModel.h"
#include "client/model/ArmyUnitModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/MilitaryModel.h"

namespace quorvel::controller::military {

using model::ArmyUnitModel;
using model::GeneralModel;
using model::MilitaryModel;

int cellOfPos(int pos) {
  if (pos >= 0 && pos <= 8) return pos;
  // Reinforcements -1, -2 and -3 land in cells 3, 4 and 5: for -2, 2 - (-2) = 4.
  if (pos >= -MilitaryModel::MaxAlternatesCount && pos <= -1) return 2 - pos;
  return -1;
}

std::optional<int> posOfCell(FormationMode mode, int cell) {
  if (mode == FormationMode::Grid) {
    if (cell >= 0 && cell <= 8) return cell;
    return std::nullopt;
  }
  // The inverse of cellOfPos: cell 4 gives 2 - 4 = -2. Cells 0 to 2 stand for nothing in this
  // mode.
  if (cell >= 3 && cell <= 5) return 2 - cell;
  return std::nullopt;
}

FormationEdit::FormationEdit(MilitaryModel& military, FormationLimits limits)
    : mMilitary(military), mLimits(limits) {}

// The sign of the position picks the list. It is returned by reference so that drop can reorder
// the model's own list through it.
std::vector<std::shared_ptr<ArmyUnitModel>>& FormationEdit::listOf(int pos) const {
  return pos >= 0 ? mMilitary.armyUnitOperatingListCollection()
                  : mMilitary.alternatesOperatingListCollection();
}

std::shared_ptr<ArmyUnitModel> FormationEdit::copyAtPos(int pos) const {
  for (const auto& copy : listOf(pos))
    if (copy->pos() == pos) return copy;
  return nullptr;
}

std::shared_ptr<ArmyUnitModel> FormationEdit::copyAtCell(FormationMode mode, int cell) const {
  auto pos = posOfCell(mode, cell);
  return pos ? copyAtPos(*pos) : nullptr;
}

bool FormationEdit::cellEnabled(FormationMode mode, int cell) const {
  auto pos = posOfCell(mode, cell);
  if (!pos || !copyAtPos(*pos)) return false;
  // Reinforcement places count outward from -1: with a limit of 2, places -1 and -2 are enabled
  // and -3 is not. Grid cells have no such limit here; choose applies theirs by counting manned
  // units.
  return *pos >= 0 || -*pos <= mLimits.alternateLimit;
}

int64_t FormationEdit::freeSoldiers(int armyType) const {
  auto army = mMilitary.getArmyModel(armyType);
  const int64_t total = army ? army->total() : 0;
  return total - mMilitary.getArmyUnitOperatingArmyNum(armyType) -
         mMilitary.getAlternatesOperatingArmyNum(armyType);
}

FormationEdit::Fill FormationEdit::fill() {
  Fill result;
  std::vector<std::shared_ptr<ArmyUnitModel>> order;
  for (int pos = 0; pos <= 8; ++pos)
    if (auto copy = copyAtPos(pos)) order.push_back(copy);
  // A copy beyond the lord's limit is left out, so it takes no soldiers from the places that can
  // be used.
  for (int place = 1; place <= std::min(mLimits.alternateLimit, MilitaryModel::MaxAlternatesCount);
       ++place)
    if (auto copy = copyAtPos(-place)) order.push_back(copy);
  for (const auto& copy : order) {
    if (!mMilitary.getArmyModel(copy->armyType()) || copy->armyNum() >= mLimits.capacity) continue;
    auto general = copy->generalModel(mMilitary);
    if (!general) continue;
    // Read afresh for every copy, since the copies filled before it have already drawn on the same
    // type.
    const int64_t free = freeSoldiers(copy->armyType());
    if (free <= 0) {
      if (!result.shortage) result.shortage = Shortage{general, copy->armyType()};
      continue;
    }
    // With a capacity of 500, a copy holding 200 and 250 soldiers free, the smaller of 250 and 300
    // is added and the copy ends at 450. A partial fill like this is not reported as a shortage;
    // only finding none free is.
    const int64_t added = std::min<int64_t>(free, mLimits.capacity - copy->armyNum());
    copy->setArmyNum(static_cast<int>(copy->armyNum() + added));
    result.filled.push_back(copy);
  }
  return result;
}

bool FormationEdit::withdraw(FormationMode mode, int cell) {
  auto copy = copyAtCell(mode, cell);
  if (!copy || copy->general() <= 0) return false;
  // Must come before the copy is cleared, because the general's id is read from it.
  mMilitary.setTempArmyUnitLeaderPos(copy->general(), GeneralModel::NoArmyUnitPos);
  copy->setGeneral(0);
  copy->setArmyType(0);
  copy->setArmyNum(0);
  return true;
}

bool FormationEdit::choose(FormationMode mode, int cell, const GeneralModel& general) {
  auto copy = copyAtCell(mode, cell);
  if (!copy || !cellEnabled(mode, cell)) return false;
  // A general already placed (for real or provisionally) is not offered;
  // placing it again would name it in two units.
  if (!general.isIdel() || !mMilitary.getGeneralModel(general.iid())) return false;
  // Only an empty copy raises the number of manned units, so only then is the limit tested;
  // replacing a general is allowed at the limit.
  if (copy->general() <= 0) {
    const bool grid = copy->pos() >= 0;
    const int manned = grid ? mMilitary.armyUnitOperatingActiveCount()
                            : mMilitary.alternatesOperatingActiveCount();
    if (manned >= (grid ? mLimits.gridLimit : mLimits.alternateLimit)) return false;
  } else {
    mMilitary.setTempArmyUnitLeaderPos(copy->general(), GeneralModel::NoArmyUnitPos);
    // The soldiers stay when the new general leads the same type. Otherwise the count would turn
    // soldiers of one type into another, so it drops to 0 and they become free again.
    if (general.armyType() != copy->armyType()) copy->setArmyNum(0);
  }
  copy->setGeneral(general.iid());
  copy->setArmyType(general.armyType());
  mMilitary.setTempArmyUnitLeaderPos(general.iid(), copy->pos());
  return true;
}

bool FormationEdit::drop(FormationMode mode, int sourceCell, int targetCell) {
  auto source = copyAtCell(mode, sourceCell);
  auto target = copyAtCell(mode, targetCell);
  if (!source || !target || !cellEnabled(mode, targetCell)) return false;
  // A drop onto its own cell counts as done, with nothing changed.
  if (source == target) return true;
  const int sourcePos = source->pos();
  source->setPos(target->pos());
  target->setPos(sourcePos);
  // Both cells are read in one mode, so both copies sit in this list. Swapping the entries along
  // with the positions keeps every index of the list at the position it had.
  auto& list = listOf(sourcePos);
  auto a = std::find(list.begin(), list.end(), source);
  auto b = std::find(list.begin(), list.end(), target);
  if (a != list.end() && b != list.end()) std::iter_swap(a, b);
  return true;
}

FormationEdit::Save FormationEdit::save() const {
  Save result;
  std::vector<std::shared_ptr<ArmyUnitModel>> all = mMilitary.armyUnitOperatingListCollection();
  const auto& alternates = mMilitary.alternatesOperatingListCollection();
  all.insert(all.end(), alternates.begin(), alternates.end());
  if (all.size() != mMilitary.armyUnits().size()) {
    result.refusal = "the number of temp army units must be same as real army units";
    return result;
  }
  std::set<int64_t> named;
  ::xp::req::ResetArmyUnits request;
  for (const auto& copy : all) {
    // Empty copies are passed over, since many of them may share general 0.
    if (copy->general() > 0 && !named.insert(copy->general()).second) {
      result.refusal = "general " + std::to_string(copy->general()) + " leads two units";
      return result;
    }
    auto* unit = request.add_armyunits();
    unit->set_pos(copy->pos());
    unit->set_general(copy->general());
    unit->set_armytype(copy->armyType());
    unit->set_armynum(copy->armyNum());
  }
  // With no units at all, both the request and the refusal stay empty, so a caller has to test the
  // request itself.
  if (request.armyunits_size() > 0) result.request = std::move(request);
  return result;
}

int autoAllocArmy(const MilitaryModel& military, int capacity, ::xp::req::ResetArmyUnits& request) {
  const auto units = military.armyUnits();
  if (units.empty()) return AutoAlloc_NoUnits;
  // Indexed by army type; slot 0 is filler so that types 1 to 3 can be used directly.
  int64_t pool[4] = {0, military.getArmyNum(1), military.getArmyNum(2), military.getArmyNum(3)};
  ::xp::req::ResetArmyUnits out;
  for (const auto& unit : units) {
    auto* entry = out.add_armyunits();
    entry->set_pos(unit->pos());
    if (unit->general() <= 0) {
      entry->set_general(0);
      entry->set_armytype(0);
      entry->set_armynum(0);
      continue;
    }
    const int type = unit->armyType();
    if (type < 1 || type > 3) return AutoAlloc_NoArmyType;
    // With a capacity of 1000 and a unit of 400, a pool of 600 is just enough and falls to 0,
    // while a pool of 599 returns the type.
    if (pool[type] + unit->armyNum() < capacity) return type;
    pool[type] -= capacity - unit->armyNum();
    entry->set_general(unit->general());
    entry->set_armytype(type);
    entry->set_armynum(capacity);
  }
  // Written only after every unit has passed, so a failed allocation leaves the caller's request
  // untouched.
  request = std::move(out);
  return 0;
}

}  // namespace quorvel::controller::military
