#include "client/model/JunZhuModel.h"

#include "client/Constants.h"

namespace quorvel::model {

JunZhuModel::JunZhuModel(std::string name) : Model(std::move(name)) {}

void JunZhuModel::reset() {
  Model::reset();
  setKingName("");
  setLevel(0);
  setPopulation(0);
  setMoney(0);
  setFood(0);
  setIron(0);
  setGold(0);
  setFirstEnter(false);
  setCreateTime(0);
}

bool JunZhuModel::hasGotActivationCodeGift() const {
  return (oneOff() & Constants::UserOneOff_GetActivationCodeGift) != 0;
}

}  // namespace quorvel::model
