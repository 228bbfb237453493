/*
 * Adds a resource's boost and its science into one production bonus. The three public totals
 * differ only in the key and science id they hand to total.
 */
#include "client/model/LordCityFields.h"

#include "client/Constants.h"
#include "client/model/BuildingModel.h"
#include "client/model/ScienceModel.h"

namespace quorvel::model {

namespace {
double total(const Model& lord, const BuildingModel& building, Key<int64_t> boost, int science) {
  // All three resources share RmbAddition; the boost key only switches it on. With 0.25 there and
  // a science of 0.1 the sum is 0.35, or 0.1 while the key reads 0.
  double sum = lord.get(boost) != 0 ? lord.get(LordCityFields::RmbAddition) : 0;
  if (auto s = building.getScienceModel(science)) sum += s->value();
  return sum;
}
}  // namespace

double LordCityFields::totalMoneyAddition(const Model& lord, const BuildingModel& building) {
  return total(lord, building, MoneyRmbAdditionCD, Constants::Science_AddMoney);
}
double LordCityFields::totalFoodAddition(const Model& lord, const BuildingModel& building) {
  return total(lord, building, FoodRmbAdditionCD, Constants::Science_AddFood);
}
double LordCityFields::totalIronAddition(const Model& lord, const BuildingModel& building) {
  return total(lord, building, IronRmbAdditionCD, Constants::Science_AddIron);
}

}  // namespace quorvel::model
