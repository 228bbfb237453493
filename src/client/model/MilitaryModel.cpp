#include "client/model/MilitaryModel.h"

#include "client/model/ArmyModel.h"

namespace quorvel::model {

MilitaryModel::MilitaryModel(std::string name) : Model(std::move(name)) {}

std::shared_ptr<ArmyModel> MilitaryModel::getArmyModel(int armyType) const {
  return std::dynamic_pointer_cast<ArmyModel>(getSubModel("army" + std::to_string(armyType)));
}

double MilitaryModel::totalArmyNum() const {
  double total = 0;
  for (int type = 1; type <= 3; ++type)
    if (auto army = getArmyModel(type)) total += army->total();
  return total;
}

}  // namespace quorvel::model
