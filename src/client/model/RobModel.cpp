/*
 * Keeps the raid targets as named sub-models in two groups, lords and camps, and derives from them
 * the list of those raidable now and the next moment at which a cooldown ends. Both take the
 * current time from the caller and compare it with each target's cd.
 */
#include "client/model/RobModel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace quorvel::model {

RobModel::RobModel(std::string name)
    : Model(std::move(name)),
      mListItems(std::make_shared<ListCollection::Items>()),
      mList(std::make_shared<ListCollection>(mListItems)) {}

void RobModel::reset() {
  Model::reset();
  // The base reset comes first, then -1 goes in, so isActive() stays false until a real count, 0
  // included, is stored.
  setTimes(-1);
  set(Cd, 0);
  set(RefreshTime, 0);
}

int RobModel::times() const {
  // An absent key is 0 (the server's "joined"); -1 is stored as itself.
  return get(Times);
}

std::string RobModel::getRobTargetSubModelName(int64_t id) {
  return std::string(SubModelType_RobTarget) + "_" + std::to_string(id);
}
std::string RobModel::getNpcRobTargetSubModelName(int64_t id) {
  return std::string(SubModelType_NpcRobTarget) + "_" + std::to_string(id);
}

std::shared_ptr<RobTargetModel> RobModel::getRobTargetModel(int64_t id) const {
  return std::dynamic_pointer_cast<RobTargetModel>(getSubModel(getRobTargetSubModelName(id)));
}
std::shared_ptr<RobTargetModel> RobModel::getNpcRobTargetModel(int64_t id) const {
  return std::dynamic_pointer_cast<RobTargetModel>(getSubModel(getNpcRobTargetSubModelName(id)));
}

// The returned list is the same object at each call, so a new call also changes what earlier
// callers hold.
const std::shared_ptr<ListCollection>& RobModel::getRobTargetListCollection(int selfLevel,
                                                                            int64_t now) {
  std::vector<std::shared_ptr<RobTargetModel>> targets;
  for (const auto& m : getSubModels(SubModelType_RobTarget)) {
    auto t = std::dynamic_pointer_cast<RobTargetModel>(m);
    if (t && t->cd() <= now && t->times() < MaxPlayerTimes) targets.push_back(t);
  }
  for (const auto& m : getSubModels(SubModelType_NpcRobTarget)) {
    auto t = std::dynamic_pointer_cast<RobTargetModel>(m);
    // Widened to 64 bits so that the subtraction cannot overflow. At level 30 this admits camps of
    // levels 20 to 40, both ends included; the raid count is not checked for camps.
    if (t && t->cd() <= now &&
        std::abs(static_cast<int64_t>(t->level()) - selfLevel) <= MaxLevelDifference)
      targets.push_back(t);
  }
  std::stable_sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) {
    if (a->isPlayer() != b->isPlayer()) return !a->isPlayer();
    if (a->totalRes() != b->totalRes()) return a->totalRes() > b->totalRes();
    if (a->level() != b->level()) return a->level() > b->level();
    // Ids settle full ties, so equal targets keep a fixed order between refills.
    return a->id() < b->id();
  });
  while (mList->length() > 0) mList->removeItemAt(mList->length() - 1);
  for (auto& t : targets) mList->addItem(t);
  return mList;
}

// Strictly later than now, the counterpart of the list's cd <= now: a cooldown that ends exactly
// now already counts as over.
int64_t RobModel::getFastTargetCDTime(int64_t now) const {
  int64_t earliest = NoCooldown;
  for (const char* type : {SubModelType_RobTarget, SubModelType_NpcRobTarget})
    for (const auto& m : getSubModels(type))
      if (auto t = std::dynamic_pointer_cast<RobTargetModel>(m); t && t->cd() > now)
        earliest = std::min(earliest, t->cd());
  return earliest;
}

}  // namespace quorvel::model
