#pragma once
// One city of the world map ("city" and its id 1 to 45) as the server last
// pushed it, joined with its record of the table "city". Lord ids are exact.
#include <cstdint>
#include <string>

#include "client/model/Model.h"
#include "client/utils/Value.h"

namespace quorvel::model {

class CityModel : public Model {
 public:
  static constexpr int City_CountryCapital = 1;
  static constexpr int City_PrefectureCaptial = 2;
  static constexpr int City_Normal = 3;
  static constexpr int ResType_Money = 1;
  static constexpr int ResType_Iron = 2;
  static constexpr int ResType_Food = 3;

  static constexpr Key<int> Id{"id"};
  static constexpr Key<bool> First{"first"};
  static constexpr Key<int64_t> Owner{"owner"};
  static constexpr Key<std::string> OwnerName{"ownerName"};
  static constexpr Key<int> OwnerLevel{"ownerLevel"};
  static constexpr Key<int> OwnerCountry{"ownerCountry"};
  static constexpr Key<int64_t> CapturedTime{"capturedTime"};
  static constexpr Key<int64_t> Cd{"cd"};
  static constexpr Key<int64_t> AwardOwner{"awardOwner"};

  explicit CityModel(std::string name = {});

  int id() const { return get(Id); }
  bool first() const { return get(First); }
  int64_t owner() const { return get(Owner); }
  std::string ownerName() const { return get(OwnerName); }
  int ownerLevel() const { return get(OwnerLevel); }
  int ownerCountry() const { return get(OwnerCountry); }
  int64_t capturedTime() const { return get(CapturedTime); }
  int64_t cd() const { return get(Cd); }
  int64_t awardOwner() const { return get(AwardOwner); }

  // The record of "city" for the id; null without one (or for an id <= 0).
  static const utils::Value* getCfg(int id);
  const utils::Value* cfg() const { return getCfg(id()); }

  std::string cityName() const;
  int prefecture() const;
  int cityType() const;
  double moneyAdd() const;
  double foodAdd() const;
  double ironAdd() const;
  int armyUnit() const;
  int needRepuLevel() const;
  bool hasGenerals() const;
  bool hasEquips() const;
  bool hasGems() const;
  int cdAttackCost() const;
  // The kind of the city's own bonus (money, else food, else iron) and its
  // fraction.
  int resType() const;
  double resAdd() const;

 private:
  bool listNotEmpty(std::string_view field) const;
};

}  // namespace quorvel::model
