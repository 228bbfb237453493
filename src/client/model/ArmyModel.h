#pragma once
// The lord's soldiers of one army type ("army" and the type), or a display
// record of a type (any name; set armyType). The counts are the server's;
// the record in force, the level and the research bonuses follow the city's
// sciences at every read.
#include <string>

#include "client/model/MilitaryLinks.h"
#include "client/model/Model.h"

namespace quorvel::utils {
class TextTable;
}

namespace quorvel::model {

class ArmyModel : public Model {
 public:
  static constexpr Key<int> ArmyType{"armyType"};
  static constexpr Key<int> Available{"available"};
  static constexpr Key<int> Total{"total"};

  static constexpr int ArmyTypeQiang = 1;
  static constexpr int ArmyTypeDao = 2;
  static constexpr int ArmyTypeGong = 3;
  static constexpr int ArmyAttrAttack = 1;
  static constexpr int ArmyAttrDefence = 2;
  static constexpr int ArmyAttrHp = 3;

  explicit ArmyModel(std::string name = {},
                     std::shared_ptr<const MilitaryLinks> links = MilitaryLinks::none());

  void reset() override;

  int armyType() const { return get(ArmyType); }
  void setArmyType(int v) { set(ArmyType, v); }
  int available() const { return get(Available); }
  int total() const { return get(Total); }

  // The "army" record in force: the type's army research names it, else
  // the type's entry of `armys` in "barracks" record 1.
  int tid() const;
  const utils::Value* cfg() const;
  int level() const;             // the army research's level, at least 1
  std::string armyName() const;  // "ERROR" without a record
  int attack() const { return recordInt(cfg(), "attack"); }
  int defence() const { return recordInt(cfg(), "defence"); }
  int hp() const { return recordInt(cfg(), "hp"); }
  int recruitCost() const { return recordInt(cfg(), "recruitCost"); }
  int figure() const { return recordInt(cfg(), "figure", 1); }
  int restriction() const { return recordInt(cfg(), "restriction", 1); }
  // The research bonus on each value, and the value with it; each is the
  // whole part of its own product.
  int attackAdd() const { return bonus(attack(), ArmyAttrAttack, 0); }
  int defenceAdd() const { return bonus(defence(), ArmyAttrDefence, 0); }
  int hpAdd() const { return bonus(hp(), ArmyAttrHp, 0); }
  int addedAttack() const { return bonus(attack(), ArmyAttrAttack, 1); }
  int addedDefence() const { return bonus(defence(), ArmyAttrDefence, 1); }
  int addedHp() const { return bonus(hp(), ArmyAttrHp, 1); }
  int totalAddedAttrPoints() const { return addedAttack() + addedDefence() + addedHp(); }
  int icon() const;  // 7, 9, 8 for types 1, 2, 3; 0 otherwise
  std::string iconName() const;

  static std::string getSoldierName(int armyType);
  static std::string getSoldierResName(int armyType, bool isP1 = true);
  static std::string getAttackEffectName(int armyType, bool isP1);
  static std::string getHitEffectName(int armyType);
  // The texts "QiangBing", "DaoBing", "GongBing"; "ERROR" for another type.
  static std::string getArmyTypeName(int armyType, const utils::TextTable* texts = nullptr);
  static std::string getArmyTypeNameIcon(int armyType);
  // "Icon_QiangBing", "Icon_DaoBing", "Icon_GongBing" (any other type).
  static std::string getArmyTypeIcon(int armyType);

  // The whole part of a product of decimals: 100 x 0.57 is 57, although
  // the binary product falls a hair short of it.
  static int wholePart(double value);

 private:
  int bonus(int base, int attr, int plus) const;

  std::shared_ptr<const MilitaryLinks> mLinks;
  mutable int mCfgTid = 0;
  mutable const utils::Value* mCfg = nullptr;
};

}  // namespace quorvel::model
