#include "client/model/JunZhuModel.h"

#include <algorithm>
#include <climits>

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

int JunZhuModel::int32(std::string_view key) const {
  const Value& v = getValue(key);
  if (v.isReal()) {
    const double d = v.asNumber();
    if (d != d) return 0;
    return static_cast<int>(std::clamp(d, double(INT_MIN), double(INT_MAX)));
  }
  return static_cast<int>(std::clamp<int64_t>(v.asInt(), INT_MIN, INT_MAX));
}

}  // namespace quorvel::model
