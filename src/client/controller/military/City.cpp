#include "client/controller/military/City.h"

#include <stdexcept>

#include "client/Context.h"
#include "client/model/BuildingModel.h"
#include "client/model/Model.h"
#include "client/model/ModelManager.h"
#include "client/model/ScienceModel.h"

namespace quorvel::controller::military {

namespace {
std::shared_ptr<model::BuildingModel> buildingOf(const Context& context) {
  if (!context.modelsPtr) return nullptr;
  try {
    return std::dynamic_pointer_cast<model::BuildingModel>(context.modelsPtr->getModel("Building"));
  } catch (const std::invalid_argument&) {
    return nullptr;  // no building model registered
  }
}
}  // namespace

City City::of(const Context& context) {
  auto found = buildingOf(context);
  if (!found || !context.tablesPtr) return standIn(context);
  // The model manager keeps the model for the run; a weak hold keeps a
  // copied city from extending it.
  std::weak_ptr<model::BuildingModel> weak = found;
  const Context* ctx = &context;
  City city;
  city.generalCapacity = [weak, ctx] {
    auto b = weak.lock();
    // The tables were tested when the city was made and are not tested again, so the context must
    // keep them while the city is in use.
    return b ? b->generalCapacity(*ctx->tablesPtr) : 0;
  };
  city.buildingLevel = [weak](int id) {
    auto b = weak.lock();
    return b ? b->getBuildingLv(id) : 0;
  };
  city.isBuildingInQueue = [weak](int id) {
    auto b = weak.lock();
    return b && b->isBuildingInQueue(id);
  };
  city.science = [weak](int id) -> std::optional<model::MilitaryLinks::Science> {
    auto b = weak.lock();
    auto science = b ? b->getScienceModel(id) : nullptr;
    if (!science) return std::nullopt;
    return model::MilitaryLinks::Science{science->level(), science->value()};
  };
  city.model = [weak]() -> std::shared_ptr<model::Model> { return weak.lock(); };
  city.startOver = [] {};  // the building model resets itself
  return city;
}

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
        // Looked up on each call, so a "Building" model registered later takes over from own.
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
