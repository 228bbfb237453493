/*
 * Copies the stored army counts into a new vector of plain ints, each converted through
 * saturatedInt32.
 */
#include "client/model/PlayerFightInfoModel.h"

#include <utility>

namespace quorvel::model {

PlayerFightInfoModel::PlayerFightInfoModel(std::string name) : Model(std::move(name)) {}

std::vector<int> PlayerFightInfoModel::armyNum() const {
  std::vector<int> out;
  for (const auto& v : getValue(ArmyNum).asList()) out.push_back(saturatedInt32(v));
  return out;
}

}  // namespace quorvel::model
