#include "client/model/ArmyModel.h"

#include "client/model/TableSource.h"

namespace quorvel::model {

ArmyModel::ArmyModel(std::string name) : Model(std::move(name)) {}

std::string ArmyModel::getArmyTypeName(int type) {
  switch (type) {
    case 1:
      return TableSource::text("QiangBing");
    case 2:
      return TableSource::text("DaoBing");
    case 3:
      return TableSource::text("GongBing");
    default:
      return "ERROR";
  }
}

}  // namespace quorvel::model
