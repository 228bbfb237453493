#pragma once
// The lord's production boosts, which the city's resource controller copies
// from xp.data.ResAddition into the lord model, and the totals it reads back.
// Kept apart from the lord's own fields: they are the city's to write.
#include "client/model/Model.h"

namespace quorvel::model {

class JunZhuModel;
class BuildingModel;

struct LordCityFields {
  static constexpr Key<double> RmbAddition{"rmbAddition"};  // a boost's bonus fraction
  static constexpr Key<int64_t> MoneyRmbAdditionCD{"moneyRmbAdditionCD"};
  static constexpr Key<int64_t> FoodRmbAdditionCD{"foodRmbAdditionCD"};
  static constexpr Key<int64_t> IronRmbAdditionCD{"ironRmbAdditionCD"};

  // The boost while that resource's runs, plus the science of its output.
  static double totalMoneyAddition(const Model& lord, const BuildingModel& building);
  static double totalFoodAddition(const Model& lord, const BuildingModel& building);
  static double totalIronAddition(const Model& lord, const BuildingModel& building);
};

}  // namespace quorvel::model
