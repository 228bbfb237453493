/*
 * Keeps the city as values and sub-models addressed by composed names, such as "building7Lv" or
 * "buildingQueue2", so a reader and a writer meet only if they build the same name. The lookups
 * return null until the sub-model exists, and the questions built on them treat that as level 0,
 * not working or not counted. Times are compared with the caller's clock and nothing is stored
 * when one runs out, so the same state can give another answer later.
 */
#include "client/model/BuildingModel.h"

#include <algorithm>

#include "client/Constants.h"
#include "client/model/BuildingQueueModel.h"
#include "client/model/ResModel.h"
#include "client/model/ScienceModel.h"
#include "client/utils/DataTable.h"
#include "client/utils/SaturateCast.h"

namespace quorvel::model {

BuildingModel::BuildingModel(std::string name) : Model(std::move(name)) {}

void BuildingModel::reset() {
  // The base reset comes first because it clears the sub-models; queues added before it would be
  // lost. They are numbered from 1, as getBuildingQueueModel expects.
  Model::reset();
  for (int i = 1; i <= QueueCount; ++i)
    addSubModel(SubModelType_BuildingQueue,
                Model::create<BuildingQueueModel>(SubModelType_BuildingQueue + std::to_string(i)));
}

std::string BuildingModel::levelKey(int id) { return "building" + std::to_string(id) + "Lv"; }

int BuildingModel::getBuildingLv(int id) const {
  if (!isBuildingId(id)) return 0;
  return read<int>(getValue(levelKey(id)));
}

void BuildingModel::setBuildingLv(int id, int level) { setValue(levelKey(id), Value(level)); }

int BuildingModel::getHighLvForBuilding(int id) const {
  auto highest = [this](int first) {
    // Relies on the three buildings of a kind having consecutive ids. With barracks at levels 3, 7
    // and 0, asking for any of the three gives 7; one that does not stand counts as 0.
    return std::max({getBuildingLv(first), getBuildingLv(first + 1), getBuildingLv(first + 2)});
  };
  using namespace Constants;
  if (id >= BuildingHouse1 && id <= BuildingHouse3) return highest(BuildingHouse1);
  if (id >= BuildingFarm1 && id <= BuildingFarm3) return highest(BuildingFarm1);
  if (id >= BuildingIronMine1 && id <= BuildingIronMine3) return highest(BuildingIronMine1);
  if (id >= BuildingBarracks1 && id <= BuildingBarracks3) return highest(BuildingBarracks1);
  return getBuildingLv(id);
}

bool BuildingModel::isBuildingInQueue(int id) const {
  // Looks only at the building held, not at its finish time, so a finished building still counts
  // until the queue's state changes. Pass a real building id: a queue without a building holds 0
  // and would match 0.
  for (const auto& queue : getSubModels(SubModelType_BuildingQueue))
    if (queue && queue->get(BuildingQueueModel::BuildId) == id) return true;
  return false;
}

std::shared_ptr<BuildingQueueModel> BuildingModel::getBuildingQueueModel(int index) const {
  if (index < 1 || index > QueueCount) return nullptr;
  return std::dynamic_pointer_cast<BuildingQueueModel>(
      getSubModel(SubModelType_BuildingQueue + std::to_string(index)));
}

std::shared_ptr<ResModel> BuildingModel::getResModel(int buildingId) const {
  return std::dynamic_pointer_cast<ResModel>(getSubModel(ResModel::nameOf(buildingId)));
}

std::string BuildingModel::getScienceSubModelType(int id) {
  using namespace Constants;
  // The group's digit does not follow the digit in the science's name: the sciences ending in 1
  // belong to group 3, those ending in 2 to group 2 and those ending in 3 to group 4.
  switch (id) {
    case Science_AddMoney:
    case Science_AddFood:
    case Science_AddIron:
      return SubModelType_Science1;
    case Science_TrainArmy2:
    case Science_AddAttack2:
    case Science_AddDefence2:
    case Science_AddHp2:
      return SubModelType_Science2;
    case Science_TrainArmy1:
    case Science_AddAttack1:
    case Science_AddDefence1:
    case Science_AddHp1:
      return SubModelType_Science3;
    case Science_TrainArmy3:
    case Science_AddAttack3:
    case Science_AddDefence3:
    case Science_AddHp3:
      return SubModelType_Science4;
    default:
      return "ERROR";
  }
}

std::shared_ptr<ScienceModel> BuildingModel::getScienceModel(int id) const {
  return std::dynamic_pointer_cast<ScienceModel>(getSubModel(ScienceModel::nameOf(id)));
}

std::shared_ptr<Model> BuildingModel::getBarracksModel(int id) const {
  return getSubModel("barracks" + std::to_string(id));
}

std::shared_ptr<Model> BuildingModel::getTrainRoomModel(int pos) const {
  return getSubModel(getTrainRoomModelName(pos));
}

int BuildingModel::trainRoomCount() const {
  return static_cast<int>(getSubModels(SubModelType_TrainRoom).size());
}

int BuildingModel::freeTrainRoomCount() const {
  int n = 0;
  // A room is free while its "general" is 0. Rooms that have no sub-model yet are not counted,
  // neither here nor in trainRoomCount.
  for (const auto& room : getSubModels(SubModelType_TrainRoom))
    if (room && room->getValue("general").asInt() == 0) ++n;
  return n;
}

bool BuildingModel::isBarracksWorking(int id, int64_t now) const {
  auto barracks = getBarracksModel(id);
  // A finish time equal to now already counts as finished.
  return barracks && barracks->getValue("finishTime").asInt() > now;
}

double BuildingModel::xueFuWorkingFinishSecconds(int64_t now) const {
  // Takes the first running science in id order, not the one that ends soonest. The times are in
  // milliseconds: an end of 95500 at 90000 gives 5.5 seconds.
  for (int id = 1; id <= Constants::Science_Count; ++id) {
    auto science = getScienceModel(id);
    if (!science) continue;
    const int64_t end = science->get(ScienceModel::Cd);
    if (end > now) return static_cast<double>(utils::saturating_sub(end, now)) / 1000.0;
  }
  return 0;
}

int BuildingModel::generalCapacity(const utils::DataTable& tables) const {
  const int level = getBuildingLv(Constants::BuildingRecruitOffice);
  // Once the recruit office stands, its level alone decides: a level without a record gives 0 and
  // does not fall back to the initial value below.
  if (level > 0) {
    const Value* record = tables.getRecord("recruitOffice", Value(level));
    return record ? saturatedInt32(record->get("generalCapacity")) : 0;
  }
  // Without the office, the table "initValue" is tried in two layouts: one record 0 with a
  // "generalNum" column, or a record keyed "generalNum" with its figure in "value". Record 0 wins
  // if both exist.
  if (const Value* initial = tables.getRecord("initValue", Value(0)))
    return saturatedInt32(initial->get("generalNum"));
  const Value* named = tables.getRecord("initValue", Value("generalNum"));
  return named ? saturatedInt32(named->get("value")) : 0;
}

}  // namespace quorvel::model
