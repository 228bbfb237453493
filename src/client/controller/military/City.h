#pragma once
// What the generals and armies read of the city: the general capacity, the
// buildings' levels and queues, the sciences, the model that holds the
// barracks and training rooms, and the barracks whose screen is open. The
// city's building model and controller answer these; until they do on this
// branch of the client, standIn gives a city of level-1 buildings with 20
// places for generals and no research, whose barracks and rooms live in a
// model of its own.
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

  // The building model of the context when it has one, else a model of the
  // stand-in's own; the other answers as above.
  static City standIn(const Context& context);
};

}  // namespace quorvel::controller::military
