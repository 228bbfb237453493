#pragma once
// The cities of the world map ("AttackCity"): one CityModel per city the
// server reported, and what the screens derive from them: counts, the
// kingdoms' bonuses of the prefecture capitals they hold, the capitals, a
// prefecture's cities, the lord's own city and award city.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/model/CityModel.h"
#include "client/model/Model.h"

namespace quorvel::model {

class AttackCityModel : public Model {
 public:
  static constexpr const char* SubModelType_City = "city";
  static constexpr int CityCount = 45;
  static constexpr int PrefectureCount = 9;
  static const std::array<const char*, PrefectureCount> PrefectureNames;

  explicit AttackCityModel(std::string name = "AttackCity");

  static std::string getCitySubModelName(int id);
  // The prefecture's name (1 YuZhou ... 9 YiZhou); empty outside 1 to 9.
  static std::string prefectureName(int prefecture);
  std::shared_ptr<CityModel> getCityModel(int id) const;

  int capturedCityCount() const;
  int getCountryCityCount(int kingdom) const;
  int getCountryCapitalCount(int kingdom) const;
  double getCountryResAddition(int kingdom, int resType) const;
  // The first city held by / awarded to the lord; none for a lord id <= 0
  // (before the lord's data every unheld city would match id 0).
  std::shared_ptr<CityModel> selfCapturedCity(int64_t lordId) const;
  std::shared_ptr<CityModel> selfAwardCity(int64_t lordId) const;
  std::shared_ptr<CityModel> getCapitalCity(int prefecture) const;
  // The prefecture's capital first, then its ordinary cities by id.
  std::vector<std::shared_ptr<CityModel>> getPrefectrueCities(int prefecture) const;

 private:
  template <typename Fn>
  void eachCity(Fn fn) const;
};

}  // namespace quorvel::model
