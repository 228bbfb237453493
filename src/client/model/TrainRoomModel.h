#pragma once
// One room of the training ground ("trainRoom" and its position 1 to 4, in
// the city's group "trainRoom"): the general in training and its times, as
// the server last pushed them. Every value reads 0 when unset.
#include <cstdint>
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class TrainRoomModel : public Model {
 public:
  static constexpr const char* SubModelType_TrainRoom = "trainRoom";
  static constexpr Key<int> Pos{"pos"};
  static constexpr Key<int64_t> General{"general"};  // 0 free
  static constexpr Key<int64_t> BeginTime{"beginTime"};
  static constexpr Key<int64_t> EndTime{"endTime"};
  static constexpr Key<int64_t> CalcTime{"calcTime"};
  static constexpr Key<int64_t> Exp{"exp"};  // gained up to calcTime

  explicit TrainRoomModel(std::string name = {});

  static std::string getTrainRoomModelName(int pos) { return "trainRoom" + std::to_string(pos); }

  int pos() const { return get(Pos); }
  int64_t general() const { return get(General); }
  int64_t beginTime() const { return get(BeginTime); }
  int64_t endTime() const { return get(EndTime); }
  int64_t calcTime() const { return get(CalcTime); }
  int64_t exp() const { return get(Exp); }
};

}  // namespace quorvel::model
