/*
 * Copies and compares formation units by their stored values and works out a unit's power. The
 * leader and the army type are looked up in the MilitaryModel passed in at each call, so the unit
 * itself holds only numbers.
 */
#include "client/model/ArmyUnitModel.h"

#include <utility>

#include "client/model/ArmyModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/MilitaryModel.h"
#include "client/utils/SaturateCast.h"

namespace quorvel::model {

ArmyUnitModel::ArmyUnitModel(std::string name) : Model(std::move(name)) {}

void ArmyUnitModel::reset() {
  Model::reset();
  set(Pos, -1);
}

void ArmyUnitModel::clone(ArmyUnitModel& other) const {
  if (&other == this) return;
  other.mData = mData;  // the values are numbers: the copy shares nothing
}

bool ArmyUnitModel::equalTo(const ArmyUnitModel& other) const {
  return &other == this || (pos() == other.pos() && general() == other.general() &&
                            armyType() == other.armyType() && armyNum() == other.armyNum());
}

std::shared_ptr<GeneralModel> ArmyUnitModel::generalModel(const MilitaryModel& military) const {
  const int64_t iid = general();
  return iid > 0 ? military.getGeneralModel(iid) : nullptr;
}

int ArmyUnitModel::power(const MilitaryModel& military) const {
  auto leader = generalModel(military);
  auto army = military.getArmyModel(armyType());
  if (!leader || !army) return 0;
  const int64_t points =
      static_cast<int64_t>(leader->totalAttrPoints()) + army->totalAddedAttrPoints();
  // Multiplying in 64 bits before dividing keeps the precision and avoids an int overflow: 250
  // points with 30 soldiers give 7500 / 100 = 75. Results beyond the int range are clamped to it.
  return utils::saturate_cast<int>(points * armyNum() / 100);
}

}  // namespace quorvel::model
