#pragma once
// One of the four build queues as the server last pushed it: open or not,
// the building it holds and when that building is done, and for the
// temporary queue when it closes again. All 0 or false until the first state.
#include <cstdint>
#include <string>
#include <tuple>

#include "client/model/Model.h"

namespace quorvel::model {

class BuildingQueueModel : public Model {
 public:
  static constexpr Key<int> Id{"id"};
  static constexpr Key<bool> Active{"active"};
  static constexpr Key<int64_t> FinishTime{"finishTime"};  // server time, ms
  static constexpr Key<int> BuildId{"buildId"};
  static constexpr Key<int64_t> InactiveTime{"inactiveTime"};  // server time, ms
  static constexpr auto Keys = std::tuple{Id, Active, FinishTime, BuildId, InactiveTime};

  explicit BuildingQueueModel(std::string name) : Model(std::move(name)) {}

  int id() const { return get(Id); }
  bool active() const { return get(Active); }
  int64_t finishTime() const { return get(FinishTime); }
  int buildId() const { return get(BuildId); }
  int64_t inactiveTime() const { return get(InactiveTime); }

  // Open, and whatever it built is finished by now.
  bool isFree(int64_t now) const { return active() && finishTime() <= now; }
};

}  // namespace quorvel::model
