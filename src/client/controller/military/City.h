#pragma once
// What the generals and armies read of the city: the general capacity, the
// buildings' levels and queues, the sciences, the model that holds the
// barracks and training rooms. The city's building model answers them (of);
// standIn gives a city of level-1 buildings with 20 places for generals and
// no research, for a context without a building model (tests, tools), whose
// barracks and rooms live in the context's "Building" model when it has one
// and in a model of its own otherwise.
#include <functional>
#include <memory>
#include <optional>

#include "client/model/MilitaryLinks.h"

namespace quorvel {
class Context;
namespace model {
class Model;
}
}  // namespace quorvel

namespace quorvel::controller::military {

struct City {
  static constexpr int BuildingBarracks1 = 12;
  static constexpr int BuildingBarracks3 = 14;
  static constexpr int BuildingRecruitOffice = 15;
  static constexpr int BuildingTrainRoom = 19;

  std::function<int()> generalCapacity;
  std::function<int(int buildingId)> buildingLevel;
  std::function<bool(int buildingId)> isBuildingInQueue;
  std::function<std::optional<model::MilitaryLinks::Science>(int scienceId)> science;
  // The parent of the groups "barracks" and "trainRoom".
  std::function<std::shared_ptr<model::Model>()> model;
  // Back to the start of a session: the stand-in drops its barracks and
  // rooms (the building model's own reset does this for the real one).
  std::function<void()> startOver;

  // The context's building model: its levels, queues, sciences and general
  // capacity; the stand-in when the context has no building model.
  static City of(const Context& context);
  static City standIn(const Context& context);
};

}  // namespace quorvel::controller::military
