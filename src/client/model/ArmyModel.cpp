/*
 * Derives a soldier type's table record, level and researched values from the city's sciences, and
 * builds the asset names for that type. The type picks the science numbers; tid() turns the army
 * research into a record number, cfg() fetches and caches that record, and bonus() applies the
 * attribute research to its values. Nothing derived is stored in the model's values, so a finished
 * research shows at the next read.
 */
#include "client/model/ArmyModel.h"

#include <cmath>
#include <utility>

#include "client/model/TableSource.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"

namespace quorvel::model {

namespace {
// The asset number of a type: blade "01", spear-and-shield "02", bow (and
// any other) "03".
const char* assetNumber(int armyType) {
  switch (armyType) {
    case ArmyModel::ArmyTypeQiang:
      return "02";
    case ArmyModel::ArmyTypeDao:
      return "01";
    default:
      return "03";
  }
}
}  // namespace

// Null links are replaced by MilitaryLinks::none(), which lets the other methods use mLinks
// without a test.
ArmyModel::ArmyModel(std::string name, std::shared_ptr<const MilitaryLinks> links)
    : Model(std::move(name)), mLinks(links ? std::move(links) : MilitaryLinks::none()) {}

void ArmyModel::reset() {
  Model::reset();
  // Clearing the cached number makes the next cfg() look its record up again, since a usable
  // number is above 0.
  mCfgTid = 0;
  mCfg = nullptr;
}

int ArmyModel::tid() const {
  const int type = armyType();
  if (type < ArmyTypeQiang || type > ArmyTypeGong) return 0;
  // Types 1 to 3 have their army research at sciences 4 to 6, and a positive value there is the
  // "army" record number itself. Otherwise the barracks list decides.
  const auto research = mLinks->scienceOf(3 + type);
  if (research.value > 0) return utils::saturate_cast<int>(research.value);
  const auto* barracks = mLinks->record("barracks", utils::Value(1));
  if (!barracks) return 0;
  const auto& armys = barracks->get("armys").asList();
  // The list counts from 0 and types from 1, so type 3 needs at least three entries and reads
  // index 2.
  if (static_cast<size_t>(type) > armys.size()) return 0;
  return Model::saturatedInt32(armys[static_cast<size_t>(type - 1)]);
}

const utils::Value* ArmyModel::cfg() const {
  const int t = tid();
  if (t <= 0) return nullptr;
  // The cache is keyed by record number: when research moves the type to another record, the
  // number differs and the old pointer is replaced.
  if (t != mCfgTid) {
    mCfgTid = t;
    mCfg = mLinks->record("army", utils::Value(t));
  }
  return mCfg;
}

int ArmyModel::level() const {
  const int type = armyType();
  if (type < ArmyTypeQiang || type > ArmyTypeGong) return 1;
  const int l = mLinks->scienceOf(3 + type).level;
  return l < 1 ? 1 : l;
}

std::string ArmyModel::armyName() const {
  const auto* c = cfg();
  return c && c->has("name") ? c->get("name").asText() : std::string("ERROR");
}

int ArmyModel::wholePart(double value) {
  // Nine decimals are more than any table's; what lies below them is the
  // binary representation's error, not part of the value.
  return utils::saturate_cast<int>(std::trunc(std::round(value * 1e9) / 1e9));
}

int ArmyModel::bonus(int base, int attr, int plus) const {
  const int type = armyType();
  if (type < ArmyTypeQiang || type > ArmyTypeGong) return plus ? base : 0;
  // Attack research sits at sciences 7 to 9, defence at 10 to 12 and hit points at 13 to 15, by
  // type; type 2 with attribute 3 reads 6 + 2 + 6 = 14. With base 100 and a value of 0.57, plus 0
  // gives the bonus alone, 57, and plus 1 the raised value, 157.
  const double b = mLinks->scienceOf(6 + type + 3 * (attr - 1)).value;
  return wholePart(static_cast<double>(base) * (plus + b));
}

int ArmyModel::icon() const {
  switch (armyType()) {
    case ArmyTypeQiang:
      return 7;
    case ArmyTypeDao:
      return 9;
    case ArmyTypeGong:
      return 8;
    default:
      return 0;
  }
}

std::string ArmyModel::iconName() const {
  const int i = icon();
  if (i == 0) return "Icon_item_0000_112x112";
  return "Icon_skill_" + utils::StringFomart::intToString(i, 4) + "_112x112";
}

std::string ArmyModel::getSoldierName(int armyType) {
  return std::string("soldiers") + assetNumber(armyType);
}
std::string ArmyModel::getSoldierResName(int armyType, bool isP1) {
  return getSoldierName(armyType) + (isP1 ? "_p1" : "_p2");
}
std::string ArmyModel::getAttackEffectName(int armyType, bool isP1) {
  return std::string("generalAttack") + assetNumber(armyType) + (isP1 ? "P1" : "P2");
}
std::string ArmyModel::getHitEffectName(int armyType) {
  return std::string("generalAttacked") + assetNumber(armyType);
}

std::string ArmyModel::getArmyTypeName(int armyType, const utils::TextTable* texts) {
  static const char* const keys[] = {"QiangBing", "DaoBing", "GongBing"};
  // This test must come before the index below, since keys[] has entries for types 1 to 3 only.
  if (armyType < ArmyTypeQiang || armyType > ArmyTypeGong) return "ERROR";
  if (!texts) texts = TableSource::texts();
  const char* key = keys[armyType - 1];
  return texts ? texts->getText(key) : std::string(utils::TextTable::ERR_TEXT_KEY);
}

std::string ArmyModel::getArmyTypeNameIcon(int armyType) {
  switch (armyType) {
    case ArmyTypeQiang:
      return "Icon_QiangBing2";
    case ArmyTypeDao:
      return "Icon_DaoBing2";
    default:
      return "Icon_GongBing2";
  }
}

std::string ArmyModel::getArmyTypeIcon(int armyType) {
  switch (armyType) {
    case ArmyTypeQiang:
      return "Icon_QiangBing";
    case ArmyTypeDao:
      return "Icon_DaoBing";
    default:
      return "Icon_GongBing";
  }
}

}  // namespace quorvel::model
