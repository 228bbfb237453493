/*
 * Works out what a raid on one target takes and costs, splitting on isPlayer(): lords go by the
 * "rob" table and a fixed cost, camps by their stored amounts and their "robNpc" record. A missing
 * record gives 0.
 */
#include "client/model/RobTargetModel.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "client/model/TableSource.h"
#include "client/utils/SaturateCast.h"

namespace quorvel::model {

RobTargetModel::RobTargetModel(std::string name) : Model(std::move(name)) {}

int RobTargetModel::robShare(double amount, int selfLevel) const {
  if (!isPlayer()) return utils::saturate_cast<int>(amount);
  // Own level 30 against level 25 looks up key 5, and the reverse -5.
  const int64_t difference = static_cast<int64_t>(selfLevel) - level();
  const utils::Value* record = TableSource::record("rob", utils::Value(difference));
  if (!record) return 0;
  return utils::saturate_cast<int>(record->get("resPercent").asNumber() * amount);
}

int RobTargetModel::costActPt() const {
  if (isPlayer()) return PlayerActionPointCost;
  const utils::Value* record = TableSource::record("robNpc", utils::Value(id()));
  return record ? static_cast<int>(record->get("actionPt").asInt()) : 0;
}

}  // namespace quorvel::model
