/*
 * Prices the next smash, reads the milestone and ranking tables and looks up ranking rows. The
 * server's figures come from the model's store, while prices, thresholds and scores come from
 * TableSource. Milestones are addressed by their position in the sorted key list, which ties a
 * threshold, its item and its claimed bit together through one index.
 */
#include "client/model/SFLotteryModel.h"

#include <algorithm>
#include <utility>

#include "client/Constants.h"
#include "client/model/MilitaryLinks.h"
#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"
#include "platform/runtime/Trace.h"

namespace quorvel::model {

namespace {
// The keys of a table read as numbers, ascending; keys that are no number
// are traced and left out.
std::vector<int> numericKeys(std::string_view tableName) {
  std::vector<int> keys;
  const auto* tables = TableSource::tables();
  const auto* table = tables ? tables->getTable(tableName) : nullptr;
  if (!table) return keys;
  for (const auto& [key, record] : *table) {
    // stoi throws for text that does not start with a number and for values beyond int; catching
    // it per key keeps the other keys.
    try {
      keys.push_back(std::stoi(key));
    } catch (...) {
      platform::runtime::trace("[SFLottery] " + std::string(tableName) + ": key \"" + key +
                               "\" is no number; left out");
    }
  }
  // The keys are text, whose order would put 100 before 20; milestone indexes and the rank search
  // both need numeric order.
  std::sort(keys.begin(), keys.end());
  return keys;
}
}  // namespace

SFLotteryModel::SFLotteryModel(std::string name) : Model(std::move(name)) {}

std::optional<int> SFLotteryModel::lotteryCost() const {
  const int k = times() - Constants::SFLotteryFreeTimes;
  // Free smashes return before the table is read, so they need no price record.
  if (k < 0) return 0;
  const auto* record = TableSource::record("sfLottery", Value(0));
  const auto& costs = record ? record->get("costs").asList() : Value::List{};
  if (costs.empty()) {
    platform::runtime::trace("[SFLottery] sfLottery record 0 gives no prices; no smash priced");
    return std::nullopt;
  }
  // With three prices, k of 0, 1 and 2 take their own entries, and k of 7 takes index 2. The empty
  // list has to be ruled out first, since size() - 1 would wrap.
  const size_t at = std::min<size_t>(static_cast<size_t>(k), costs.size() - 1);
  return saturatedInt32(costs[at]);
}

const std::vector<int>& SFLotteryModel::accAwardPoints() const {
  // The flag is set once tables exist, so a call before that returns an empty list and a later one
  // tries again.
  if (!mAccAwardPointsRead && TableSource::tables()) {
    mAccAwardPoints = numericKeys("redPtAccAward");
    mAccAwardPointsRead = true;
  }
  return mAccAwardPoints;
}

int SFLotteryModel::getAccAwardPoints(int index) const {
  const auto& points = accAwardPoints();
  if (index < 0 || static_cast<size_t>(index) >= points.size()) return 0;
  return points[static_cast<size_t>(index)];
}

int SFLotteryModel::getAccAwardItem(int index) const {
  const auto& points = accAwardPoints();
  if (index < 0 || static_cast<size_t>(index) >= points.size()) return 0;
  return recordInt(TableSource::record("redPtAccAward", Value(points[static_cast<size_t>(index)])),
                   "item");
}

bool SFLotteryModel::isAccAwardGot(int index) const {
  // Shifting a 32-bit value by 32 or more is undefined, so the index is bounded first. Flags of 5
  // mark milestones 0 and 2 as claimed.
  if (index < 0 || index >= 32) return false;
  return (static_cast<uint32_t>(extAwardFlags()) >> index) & 1U;
}

std::string SFLotteryModel::getSFLotteryRankPlayerSubModelName(int rank) {
  return "sfLotteryRankPlayer_" + std::to_string(rank);
}

std::shared_ptr<SFLotteryRankPlayerModel> SFLotteryModel::getSFLotteryRankPlayerModel(
    int rank) const {
  return std::dynamic_pointer_cast<SFLotteryRankPlayerModel>(
      getSubModel(getSFLotteryRankPlayerSubModelName(rank)));
}

std::shared_ptr<SFLotteryRankPlayerModel> SFLotteryModel::rankPlayerModel(int rank) {
  if (auto row = getSFLotteryRankPlayerModel(rank)) return row;
  auto row = Model::create<SFLotteryRankPlayerModel>(getSFLotteryRankPlayerSubModelName(rank));
  // Added under its group before it is returned, so that the next lookup by rank can find the same
  // row.
  addSubModel(SubModelType_SFLotteryRankPlayer, row);
  return row;
}

int SFLotteryModel::getRankScore(int rank) {
  if (rank <= 0) return 0;
  // Read at each call: the table has a handful of bands, and a cache kept
  // across table sets could outlive the tables it was read from.
  const std::vector<int> keys = numericKeys("redPtRank");
  // With keys 1, 3 and 10, place 3 takes key 3, place 4 takes key 10, and place 11 has no band.
  auto bound = std::lower_bound(keys.begin(), keys.end(), rank);
  if (bound == keys.end()) return 0;
  return recordInt(TableSource::record("redPtRank", Value(*bound)), "score");
}

}  // namespace quorvel::model
