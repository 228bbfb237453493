#pragma once
// The lord's city as the server last pushed it: the level of each of the 20
// buildings ("building1Lv" to "building20Lv", absent while a building does
// not stand), the science under research, and the sub-models of the four
// build queues (made at every reset), the harvest states, the sciences, the
// barracks and the training rooms (made by their controllers on their first
// state). "Now" is always the caller's server time.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "client/model/Model.h"

namespace quorvel::utils {
class DataTable;
}

namespace quorvel::model {

class BuildingQueueModel;
class ScienceModel;
class ResModel;

class BuildingModel : public Model {
 public:
  static constexpr const char* SubModelType_BuildingQueue = "buildingQueue";
  static constexpr const char* SubModelType_Res = "res";
  static constexpr const char* SubModelType_Science1 = "science1";
  static constexpr const char* SubModelType_Science2 = "science2";
  static constexpr const char* SubModelType_Science3 = "science3";
  static constexpr const char* SubModelType_Science4 = "science4";
  static constexpr const char* SubModelType_Barracks = "barracks";
  static constexpr const char* SubModelType_TrainRoom = "trainRoom";
  static constexpr int QueueCount = 4;
  static constexpr int BuildingCount = 20;

  static constexpr Key<int> UpgradingScience{"upgradingScience"};
  static constexpr auto Keys = std::tuple{UpgradingScience};

  explicit BuildingModel(std::string name = "Building");

  // Clears everything and makes the four empty queues.
  void reset() override;

  // "building", the id in decimal, "Lv".
  static std::string levelKey(int id);
  // Whether the id names one of the 20 buildings.
  static bool isBuildingId(int id) { return id >= 1 && id <= BuildingCount; }

  int getBuildingLv(int id) const;
  void setBuildingLv(int id, int level);
  // The highest level of the three of its kind for a house, farm, iron mine
  // or barracks; its own level otherwise.
  int getHighLvForBuilding(int id) const;
  bool isBuildingInQueue(int id) const;
  // Null outside 1 to 4.
  std::shared_ptr<BuildingQueueModel> getBuildingQueueModel(int index) const;
  std::shared_ptr<ResModel> getResModel(int buildingId) const;

  // The science's group, "ERROR" for any other id.
  static std::string getScienceSubModelType(int id);
  std::shared_ptr<ScienceModel> getScienceModel(int id) const;
  std::shared_ptr<Model> getBarracksModel(int id) const;
  std::shared_ptr<Model> getTrainRoomModel(int pos) const;
  static std::string getTrainRoomModelName(int pos) { return "trainRoom" + std::to_string(pos); }
  int trainRoomCount() const;
  int freeTrainRoomCount() const;
  bool isBarracksWorking(int id, int64_t now) const;
  // Seconds from now to the end of the first science (by id) under research;
  // 0 when none is.
  double xueFuWorkingFinishSecconds(int64_t now) const;
  // How many generals the lord may own.
  int generalCapacity(const utils::DataTable& tables) const;

  int upgradingScience() const { return get(UpgradingScience); }
  void setUpgradingScience(int id) { set(UpgradingScience, id); }
};

}  // namespace quorvel::model
