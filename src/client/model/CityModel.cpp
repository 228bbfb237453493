/*
 * Reads a city's fixed traits from its "city" record through the pushed id, fetching the record
 * afresh for each question. Until an id has arrived there is no record, and the getters then
 * answer with an empty name, 0 or false, so callers need no check of their own.
 */
#include "client/model/CityModel.h"

#include <utility>

#include "client/model/TableSource.h"

namespace quorvel::model {

CityModel::CityModel(std::string name) : Model(std::move(name)) {}

const utils::Value* CityModel::getCfg(int id) {
  // An id of 0 is what a city has before its first state, so it is turned away without asking the
  // table.
  if (id <= 0) return nullptr;
  return TableSource::record("city", utils::Value(id));
}

std::string CityModel::cityName() const {
  const auto* r = cfg();
  return r ? r->get("name").asText() : std::string();
}
int CityModel::prefecture() const {
  const auto* r = cfg();
  return r ? static_cast<int>(r->get("prefecture").asInt()) : 0;
}
int CityModel::cityType() const {
  const auto* r = cfg();
  return r ? static_cast<int>(r->get("type").asInt()) : 0;
}
double CityModel::moneyAdd() const {
  const auto* r = cfg();
  return r ? r->get("moneyAdd").asNumber() : 0;
}
double CityModel::foodAdd() const {
  const auto* r = cfg();
  return r ? r->get("foodAdd").asNumber() : 0;
}
double CityModel::ironAdd() const {
  const auto* r = cfg();
  return r ? r->get("ironAdd").asNumber() : 0;
}
int CityModel::armyUnit() const {
  const auto* r = cfg();
  return r ? static_cast<int>(r->get("armyUnit").asInt()) : 0;
}
int CityModel::needRepuLevel() const {
  const auto* r = cfg();
  return r ? static_cast<int>(r->get("needRepuLevel").asInt()) : 0;
}
int CityModel::cdAttackCost() const {
  const auto* r = cfg();
  return r ? static_cast<int>(r->get("cdAttackCost").asInt()) : 0;
}
bool CityModel::listNotEmpty(std::string_view field) const {
  const auto* r = cfg();
  // A missing record counts the same as an empty list.
  return r && !r->get(field).asList().empty();
}
bool CityModel::hasGenerals() const { return listNotEmpty("generals"); }
bool CityModel::hasEquips() const { return listNotEmpty("equips"); }
bool CityModel::hasGems() const { return listNotEmpty("gems"); }

int CityModel::resType() const {
  // The first positive bonus wins, in the order money, food, iron. Iron is also the answer when no
  // bonus is positive or there is no record, so it does not prove that the city yields iron.
  if (moneyAdd() > 0) return ResType_Money;
  if (foodAdd() > 0) return ResType_Food;
  return ResType_Iron;
}
double CityModel::resAdd() const {
  // Must test in the same order as resType, or the fraction would belong to another resource. With
  // money 0, food 0.1 and iron 0.2, the pair is food and 0.1.
  if (moneyAdd() > 0) return moneyAdd();
  if (foodAdd() > 0) return foodAdd();
  return ironAdd();
}

}  // namespace quorvel::model
