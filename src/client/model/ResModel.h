#pragma once
// The harvest state of one resource building: when it was last harvested.
#include <cstdint>
#include <string>
#include <tuple>

#include "client/model/Model.h"

namespace quorvel::model {

class ResModel : public Model {
 public:
  static constexpr Key<int> Id{"id"};
  static constexpr Key<int64_t> LastHarvestTime{"lastHarvestTime"};  // server time, ms
  static constexpr auto Keys = std::tuple{Id, LastHarvestTime};

  explicit ResModel(std::string name) : Model(std::move(name)) {}

  // "res" and the building id.
  static std::string nameOf(int buildingId) { return "res" + std::to_string(buildingId); }

  int id() const { return get(Id); }
  int64_t lastHarvestTime() const { return get(LastHarvestTime); }
};

}  // namespace quorvel::model
