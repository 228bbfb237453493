/*
 * Works out what the wheel shows from the stored numbers and two tables: the slot of a drawn
 * award, the next price and the bonus rows. Rows are built once, then only their flags are
 * recomputed. updateExtAwards() must follow a change of the draws or flags, because extAwards()
 * returns rows as last computed.
 */
#include "client/model/FestivalLotteryModel.h"

#include <algorithm>

#include "client/model/MilitaryLinks.h"
#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"
#include "platform/runtime/Trace.h"

namespace quorvel::model {

FestivalLotteryModel::FestivalLotteryModel(std::string name) : Model(std::move(name)) {}

void FestivalLotteryModel::reset() {
  Model::reset();
  mPending.forget();
  updateExtAwards();
}

// The first match wins: an award with food and items gives 1. Only the first item is examined.
int FestivalLotteryModel::slotOf(const AwardModel& a) {
  if (a.iron() > 0) return 0;
  if (a.food() > 0) return 1;
  if (a.money() > 0) return 2;
  if (a.actionPoint() > 0) return 4;
  if (a.general() > 0) return 5;
  if (!a.items().empty()) {
    const int tid = a.items().front().tid;
    if (isEquipTid(tid)) return 6;
    if (isGemTid(tid)) return 7;
    return 3;
  }
  return -1;
}

int FestivalLotteryModel::awardIndex() const {
  auto award = awardModel();
  return award ? slotOf(*award) : -1;
}

std::optional<int> FestivalLotteryModel::goldLotteryCost() const {
  if (times() <= 0) return 0;
  const auto* record = TableSource::record("festivalLottery", Value(0));
  const auto& costs = record ? record->get("costs").asList() : Value::List{};
  if (costs.empty()) return std::nullopt;
  const size_t at = std::min<size_t>(static_cast<size_t>(times() - 1), costs.size() - 1);
  return saturatedInt32(costs[at]);
}

void FestivalLotteryModel::buildExtAwards() {
  mExtAwards.clear();
  const auto* tables = TableSource::tables();
  const auto* table = tables ? tables->getTable("festivalLotteryExt") : nullptr;
  // mBuilt stays false without the table, so the next update tries again.
  if (!table) return;
  mBuilt = true;
  for (const auto& [key, record] : *table) {
    ExtAward row;
    try {
      row.times = std::stoi(key);
    } catch (...) {
      continue;
    }
    row.record = &record;
    mExtAwards.push_back(row);
  }
  // Order fixes the flag bits: row i owns bit i, so flags 5 marks rows 0 and 2 as taken.
  std::sort(mExtAwards.begin(), mExtAwards.end(),
            [](const ExtAward& a, const ExtAward& b) { return a.times < b.times; });
  if (mExtAwards.size() > MaxExtAwards) {
    platform::runtime::trace(
        "[FestivalLottery] festivalLotteryExt: " + std::to_string(mExtAwards.size()) +
        " rows, only the first " + std::to_string(MaxExtAwards) + " have a taken flag");
    // Cutting after the sort drops the highest thresholds and keeps the shift in updateExtAwards()
    // below 32.
    mExtAwards.resize(MaxExtAwards);
  }
}

void FestivalLotteryModel::updateExtAwards() {
  if (!mBuilt) buildExtAwards();
  const auto flags = static_cast<uint32_t>(extAwardFlags());
  for (size_t i = 0; i < mExtAwards.size(); ++i) {
    auto& row = mExtAwards[i];
    row.got = (flags >> i) & 1U;
    row.enable = !row.got && accTimes() >= row.times;
  }
}

}  // namespace quorvel::model
