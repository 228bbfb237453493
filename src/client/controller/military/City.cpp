#include "client/controller/military/City.h"

#include <stdexcept>

#include "client/Context.h"
#include "client/model/Model.h"
#include "client/model/ModelManager.h"

namespace quorvel::controller::military {

City City::standIn(const Context& context) {
  City city;
  city.generalCapacity = [] { return 20; };
  city.buildingLevel = [](int) { return 1; };
  city.isBuildingInQueue = [](int) { return false; };
  city.science = [](int) { return std::optional<model::MilitaryLinks::Science>(); };
  auto own = model::Model::create<model::Model>("Building");
  city.model = [&context, own]() -> std::shared_ptr<model::Model> {
    if (context.modelsPtr) {
      try {
        return context.modelsPtr->getModel("Building");
      } catch (const std::invalid_argument&) {
        // No building model registered yet: the stand-in's own.
      }
    }
    return own;
  };
  city.startOver = [own] { own->reset(); };
  return city;
}

}  // namespace quorvel::controller::military
