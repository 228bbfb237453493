#pragma once
// One barracks' recruiting ("barracks" and its building id 12 to 14, in the
// city's group "barracks"), as the server last pushed it.
#include <cstdint>
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class BarracksModel : public Model {
 public:
  static constexpr const char* SubModelType_Barracks = "barracks";
  static constexpr Key<int> Id{"id"};
  static constexpr Key<int> TrainType{"trainType"};  // 0 idle
  static constexpr Key<int> TrainNum{"trainNum"};
  static constexpr Key<int64_t> FinishTime{"finishTime"};  // server time in ms

  explicit BarracksModel(std::string name = {});

  static std::string getSubModelName(int buildingId) {
    return "barracks" + std::to_string(buildingId);
  }

  int id() const { return get(Id); }
  int trainType() const { return get(TrainType); }
  int trainNum() const { return get(TrainNum); }
  int64_t finishTime() const { return get(FinishTime); }
  // Recruits while its finish time is after the server time.
  bool isWorking(int64_t serverTime) const { return finishTime() > serverTime; }
};

}  // namespace quorvel::model
