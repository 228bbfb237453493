/*
 * Answers questions about the map's cities by walking the city sub-models by id and testing them.
 * The counts, sums and searches share eachCity, which skips ids that have no city and lets a
 * callback end the walk early. Ownership comes from the city models, while bonuses and capitals
 * come from the "prefecture" table. Nothing derived is stored, so a result reflects the cities as
 * they stand at the call.
 */
#include "client/model/AttackCityModel.h"

#include <utility>

#include "client/model/TableSource.h"

namespace quorvel::model {

const std::array<const char*, AttackCityModel::PrefectureCount> AttackCityModel::PrefectureNames = {
    "YuZhou", "QingZhou", "YouZhou",  "JiZhou", "LiangZhou",
    "XuZhou", "YangZhou", "JingZhou", "YiZhou"};

AttackCityModel::AttackCityModel(std::string name) : Model(std::move(name)) {}

// Id 7 gives "city7". getCityModel looks cities up under this name, so whoever adds them must use
// it too.
std::string AttackCityModel::getCitySubModelName(int id) {
  return std::string(SubModelType_City) + std::to_string(id);
}

std::string AttackCityModel::prefectureName(int prefecture) {
  // The number is 1-based and the array 0-based: 9 reads slot 8, and 10 is turned away here.
  if (prefecture < 1 || prefecture > PrefectureCount) return {};
  return PrefectureNames[static_cast<size_t>(prefecture - 1)];
}

std::shared_ptr<CityModel> AttackCityModel::getCityModel(int id) const {
  // Null when the sub-model is not a CityModel; eachCity relies on null to skip an id.
  return std::dynamic_pointer_cast<CityModel>(getSubModel(getCitySubModelName(id)));
}

// Visits ids 1 to CityCount in rising order; fn gets the city and its shared pointer, and returns
// false to stop.
template <typename Fn>
void AttackCityModel::eachCity(Fn fn) const {
  for (int id = 1; id <= CityCount; ++id)
    if (auto city = getCityModel(id))
      if (!fn(*city, city)) return;
}

int AttackCityModel::capturedCityCount() const {
  int n = 0;
  eachCity([&](const CityModel& c, auto&) {
    if (c.owner() > 0) ++n;
    return true;
  });
  return n;
}

int AttackCityModel::getCountryCityCount(int kingdom) const {
  int n = 0;
  eachCity([&](const CityModel& c, auto&) {
    if (c.ownerCountry() == kingdom) ++n;
    return true;
  });
  return n;
}

int AttackCityModel::getCountryCapitalCount(int kingdom) const {
  int n = 0;
  eachCity([&](const CityModel& c, auto&) {
    if (c.cityType() != CityModel::City_Normal && c.ownerCountry() == kingdom) ++n;
    return true;
  });
  return n;
}

double AttackCityModel::getCountryResAddition(int kingdom, int resType) const {
  const char* field = resType == CityModel::ResType_Money  ? "moneyAdd"
                      : resType == CityModel::ResType_Food ? "foodAdd"
                      : resType == CityModel::ResType_Iron ? "ironAdd"
                                                           : nullptr;
  double sum = 0;
  if (!field) return sum;
  eachCity([&](const CityModel& c, auto&) {
    // Only cities that are not City_Normal add their prefecture's bonus: holding two whose records
    // say 10 and 5 gives 15, and a missing record adds nothing.
    if (c.cityType() != CityModel::City_Normal && c.ownerCountry() == kingdom)
      if (const auto* r = TableSource::record("prefecture", utils::Value(c.prefecture())))
        sum += r->get(field).asNumber();
    return true;
  });
  return sum;
}

std::shared_ptr<CityModel> AttackCityModel::selfCapturedCity(int64_t lordId) const {
  std::shared_ptr<CityModel> found;
  if (lordId <= 0) return found;
  // Ids rise, so a lord who owns cities 12 and 30 gets 12.
  eachCity([&](const CityModel& c, const std::shared_ptr<CityModel>& p) {
    if (c.owner() != lordId) return true;
    found = p;
    return false;
  });
  return found;
}

std::shared_ptr<CityModel> AttackCityModel::selfAwardCity(int64_t lordId) const {
  std::shared_ptr<CityModel> found;
  if (lordId <= 0) return found;
  eachCity([&](const CityModel& c, const std::shared_ptr<CityModel>& p) {
    if (c.awardOwner() != lordId) return true;
    found = p;
    return false;
  });
  return found;
}

std::shared_ptr<CityModel> AttackCityModel::getCapitalCity(int prefecture) const {
  const auto* r = TableSource::record("prefecture", utils::Value(prefecture));
  if (!r) return nullptr;
  const int64_t capital = r->get("capital").asInt();
  // Tested as 64 bits, before the cast to int could cut a large value down into the range.
  if (capital < 1 || capital > CityCount) return nullptr;
  return getCityModel(static_cast<int>(capital));
}

std::vector<std::shared_ptr<CityModel>> AttackCityModel::getPrefectrueCities(int prefecture) const {
  std::shared_ptr<CityModel> capital;
  std::vector<std::shared_ptr<CityModel>> cities;
  eachCity([&](const CityModel& c, const std::shared_ptr<CityModel>& p) {
    if (c.prefecture() != prefecture) return true;
    if (c.cityType() != CityModel::City_Normal)
      capital = p;  // the highest id wins
    else
      cities.push_back(p);
    return true;
  });
  // Put in front after the walk, since its id may lie anywhere among the others.
  if (capital) cities.insert(cities.begin(), capital);
  return cities;
}

}  // namespace quorvel::model
