/*
 * Works out the pending award's wheel slot, the gold price of a draw from the tables, and the next
 * bonus from a bit mask.
 */
#include "client/model/LotteryModel.h"

#include <bit>
#include <cstdint>

#include "client/model/MilitaryLinks.h"
#include "client/model/TableSource.h"

namespace quorvel::model {

void LotteryModel::reset() {
  Model::reset();
  mPending.forget();
}

int LotteryModel::slotOf(const AwardModel& a) {
  // The first positive amount decides: an award of both iron and gold gets slot 0.
  if (a.iron() > 0) return 0;
  if (a.food() > 0) return 1;
  if (a.money() > 0) return 2;
  if (a.gold() > 0) return 3;
  if (a.actionPoint() > 0) return 4;
  if (a.general() > 0) return 5;
  if (!a.items().empty()) {
    // Only the first item counts; the rest are not looked at.
    const int tid = a.items().front().tid;
    if (isEquipTid(tid)) return 6;
    if (isGemTid(tid)) return 7;
  }
  return -1;
}

int LotteryModel::awardIndex() const {
  auto award = awardModel();
  return award ? slotOf(*award) : -1;
}

std::optional<int> LotteryModel::goldLotteryCost(int reputationLevel) {
  const auto* record = TableSource::record("lottery", Value(reputationLevel));
  // Without this check a missing price would read as recordInt's fallback, 0.
  if (!record || !record->has("goldCost")) return std::nullopt;
  return recordInt(record, "goldCost");
}

int LotteryModel::extAwardIndexOf(int flags) {
  // The highest set bit decides: 0 gives 1, 1 gives 2, 3 gives 3 and 4 gives 4.
  return std::bit_width(static_cast<uint32_t>(flags)) + 1;
}

int LotteryModel::currentExtAwardIndex() const { return extAwardIndexOf(extAwardFlags()); }

}  // namespace quorvel::model
