/*
 * Answers questions about the boss by joining the pushed state with the "boss" record of the
 * current id, which is looked up again on each call, so a new id changes the derived figures at
 * once. The exception is the auto-fight price, read from record 1 whatever the boss.
 */
#include "client/model/BossModel.h"

#include <algorithm>

#include "client/model/MilitaryLinks.h"
#include "client/model/TableSource.h"
#include "client/utils/SaturateCast.h"

namespace quorvel::model {

BossModel::BossModel(std::string name) : Model(std::move(name)) {}

const utils::Value* BossModel::cfg() const { return TableSource::record("boss", Value(id())); }

int64_t BossModel::leftTimeAt(int64_t serverTime) const {
  // The pushed duration only opens the gate; the figure comes from the end time. With an end of
  // 10000, a serverTime of 9000 gives 1000 and one of 12000 gives 0, even while isAcitve still
  // holds.
  if (!isAcitve()) return 0;
  return std::max<int64_t>(0, utils::saturating_sub(get(EndTime), serverTime));
}

double BossModel::maxArmyNum() const { return recordNumber(cfg(), "armyNum"); }

double BossModel::awardExp() const {
  const auto* record = cfg();
  return record ? selfScore() * recordNumber(record, "armyExp") : 0.0;
}

int BossModel::bossLevel() const { return recordInt(cfg(), "level"); }

int BossModel::getAwradScore(int rank) const {
  const auto* record = cfg();
  if (!record) return 0;
  if (rank >= 1 && rank <= RankLines) return recordInt(record, "score" + std::to_string(rank));
  return recordInt(record, "joinScore");
}

int BossModel::doubleHurtCost() const {
  const auto* record = cfg();
  // The default stands in for a missing record only; with a record, its own figure is used even
  // when that is 0.
  return record ? recordInt(record, "doubleHurtCost") : DefaultDoubleHurtCost;
}

int BossModel::doubleHurtTimes() const {
  const auto* record = cfg();
  return record ? recordInt(record, "doubleHurtTimes") : DefaultDoubleHurtTimes;
}

int BossModel::clearCDCost() const {
  const auto* record = cfg();
  if (!record) return DefaultClearCDCost;
  const auto& costs = record->get("clearCDCost").asList();
  if (costs.empty()) return DefaultClearCDCost;
  // The empty list has to be ruled out first, since size() - 1 would wrap around. With three
  // prices, 0 clears take the first, 2 or 7 clears the third, and a negative count the first.
  const size_t at =
      std::min<size_t>(static_cast<size_t>(std::max(0, clearCDTimes())), costs.size() - 1);
  return saturatedInt32(costs[at]);
}

std::optional<int> BossModel::autoFightCost() const {
  const auto* first = TableSource::record("boss", Value(1));
  if (!first) return std::nullopt;
  return recordInt(first, "autoFightCost");
}

std::shared_ptr<BossActivityPlayerModel> BossModel::getBossActivityPlayerModel(int rank) const {
  return std::dynamic_pointer_cast<BossActivityPlayerModel>(
      getSubModel(getPlayerFightInfoSubModelName(rank)));
}

std::string BossModel::getPlayerFightInfoSubModelName(int rank) {
  return "bossActivityPlayer_" + std::to_string(rank);
}

}  // namespace quorvel::model
