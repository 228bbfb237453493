/*
 * Combines a science's stored level and end time with its table record to give its value, costs
 * and durations. Whether research runs is derived from the clock at each call. The owning building
 * model holds one mark naming the science under research, which these methods set, clear and
 * consult, so that one running research blocks the others.
 */
#include "client/model/ScienceModel.h"

#include <cmath>

#include "client/model/BuildingModel.h"
#include "client/utils/StringFomart.h"

namespace quorvel::model {

std::string ScienceModel::nameOf(int id) {
  return BuildingModel::getScienceSubModelType(id) + "_" + std::to_string(id);
}

void ScienceModel::reset() {
  Model::reset();
  // The clock and the owner survive a reset but the record does not, so it has to be set again
  // afterwards.
  mRecord = utils::Value();
}

int64_t ScienceModel::cd() const {
  const int64_t end = get(Cd);
  // Without a clock now() is 0, so any positive end counts as still running.
  return end > now() ? end : 0;
}

double ScienceModel::listAt(const char* column, int64_t index) const {
  const auto& list = mRecord.get(column).asList();
  if (index < 0 || static_cast<uint64_t>(index) >= list.size()) return 0;
  return list[static_cast<size_t>(index)].asNumber();
}

std::string ScienceModel::scienceName() const {
  if (!mRecord.isRecord()) return "ERROR";
  return mRecord.get("name").asText();
}
int ScienceModel::icon() const { return saturatedInt32(mRecord.get("icon")); }
int ScienceModel::maxLevel() const { return saturatedInt32(mRecord.get("maxLevel")); }
double ScienceModel::speedUpCost() const { return mRecord.get("speedUpCost").asNumber(); }

double ScienceModel::value() const {
  const int lv = level();
  // Level 1 reads entry 0, since level 0 has no value of its own.
  return lv == 0 ? 0 : listAt("values", int64_t{lv} - 1);
}

int64_t ScienceModel::cost() const {
  const int lv = level();
  if (lv == maxLevel()) return 0;
  // The entry at the current level is the price of the next step: level 3 reads index 3.
  return static_cast<int64_t>(listAt("costs", lv));
}

int64_t ScienceModel::totalCD() const {
  const int lv = level();
  if (lv == maxLevel()) return 0;
  // At level 4 an idle science reads entry 4, the step ahead; a running one reads entry 3. The
  // product is rounded, not cut, so a fraction lost in floating point does not cost a millisecond.
  const int64_t at = isResearching() ? int64_t{lv} - 1 : lv;
  return static_cast<int64_t>(std::llround(listAt("cds", at) * 1000));
}

int64_t ScienceModel::nextTotalCD() const {
  const int lv = level();
  if (int64_t{lv} + 1 == maxLevel()) return 0;
  // One entry past the one totalCD() reads, in both states.
  const int64_t at = isResearching() ? lv : int64_t{lv} + 1;
  return static_cast<int64_t>(std::llround(listAt("cds", at) * 1000));
}

std::string ScienceModel::iconName() const {
  return "Icon_skill_" + utils::StringFomart::intToString(icon(), 4) + "_112x112";
}

// This query can write: a mark whose science is absent or no longer running is set back to 0.
// Without an owner nothing can block.
bool ScienceModel::isEnabled() {
  auto owner = mOwner.lock();
  if (!owner) return true;
  const int marked = owner->upgradingScience();
  if (marked == 0) return true;
  auto science = owner->getScienceModel(marked);
  if (science && science->isResearching()) return false;
  owner->setUpgradingScience(0);
  return true;
}

bool ScienceModel::updateUpgradingState() {
  auto owner = mOwner.lock();
  if (!owner) return false;
  const bool running = isResearching();
  const int marked = owner->upgradingScience();
  // A running science takes the mark even from another, while an idle one clears just its own.
  if (running && marked != id())
    owner->setUpgradingScience(id());
  else if (!running && marked == id())
    owner->setUpgradingScience(0);
  else
    return false;
  // All four groups are refreshed, because the one mark decides isEnabled() for sciences in each
  // of them.
  for (const char* group :
       {BuildingModel::SubModelType_Science1, BuildingModel::SubModelType_Science2,
        BuildingModel::SubModelType_Science3, BuildingModel::SubModelType_Science4})
    if (auto collection = owner->getSubModelsListCollection(group)) collection->updateAll();
  return true;
}

std::shared_ptr<ScienceModel> ScienceModel::getScienceModel(const BuildingModel& building,
                                                            int armyType, int armyAttr) {
  if (armyType < 1 || armyType > 3 || armyAttr < 1 || armyAttr > 3) return nullptr;
  // Attribute 1 with army type 1 gives id 7, and attribute 3 with type 3 gives id 15.
  return building.getScienceModel(3 * armyAttr + 3 + armyType);
}

}  // namespace quorvel::model
