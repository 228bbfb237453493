/*
 * Turns a tier index, counted from 0, into a gift record by way of the sorted thresholds: the
 * index picks a threshold, and that amount is itself the key in "cashGift". The other methods
 * start from this lookup, so an index without a record yields 0 or false, while the reach times
 * and claim bits come from the pushed state.
 */
#include "client/model/CashGiftModel.h"

#include <algorithm>

#include "client/model/MilitaryLinks.h"
#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"

namespace quorvel::model {

const std::vector<int>& CashGiftModel::cashGoldLevels() const {
  if (mRead) return mLevels;
  const auto* tables = TableSource::tables();
  const auto* table = tables ? tables->getTable("cashGift") : nullptr;
  // Leaves mRead unset while the table is missing, so a later call tries again instead of keeping
  // an empty list for good.
  if (!table) return mLevels;
  mRead = true;
  for (const auto& [key, row] : *table) mLevels.push_back(recordInt(&row, "cash"));
  // The index of a tier is its place in ascending order, whatever order the table iterates in.
  std::sort(mLevels.begin(), mLevels.end());
  return mLevels;
}

const utils::Value* CashGiftModel::record(int index) const {
  const auto& levels = cashGoldLevels();
  if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
  return TableSource::record("cashGift", Value(levels[static_cast<size_t>(index)]));
}

int CashGiftModel::reachTime(int index) const {
  switch (index) {
    case 0:
      return get(Time1);
    case 1:
      return get(Time2);
    case 2:
      return get(Time3);
    case 3:
      return get(Time4);
    default:
      return 0;
  }
}

int CashGiftModel::getGift(int index, int64_t lordAgeSeconds, bool force0) const {
  const auto* r = record(index);
  if (!r) return 0;
  const auto& gifts = r->get("gift").asList();
  int64_t t = reachTime(index);
  // A tier not yet reached has time 0, so the lord's present age decides. With a "time" of 3600,
  // 3600 still gives the first gift and 3601 the second.
  if (t == 0) t = lordAgeSeconds;
  const size_t which = force0 || t <= recordInt(r, "time") ? 0 : 1;
  return which < gifts.size() ? saturatedInt32(gifts[which]) : 0;
}

int64_t CashGiftModel::getGiftTimeLimit(int index) const {
  const auto* r = record(index);
  // The record holds seconds and the result is in milliseconds; widening before the multiplication
  // keeps it from overflowing an int.
  return r ? int64_t{recordInt(r, "time")} * 1000 : 0;
}

bool CashGiftModel::isGiftActive(int index) const { return record(index) && reachTime(index) > 0; }

bool CashGiftModel::isGiftdelivered(int index) const {
  // Bit 0 belongs to the first tier. The record check comes first and keeps a negative index away
  // from the shift.
  return record(index) && ((static_cast<unsigned>(get(Flags)) >> index) & 1U);
}

double CashGiftModel::progress(double acc, const std::vector<int>& levels) {
  const int tiers = std::min<int>(Tiers, static_cast<int>(levels.size()));
  if (tiers == 0) return 0;
  int r = 0;
  while (r < tiers && acc >= levels[static_cast<size_t>(r)]) ++r;
  // With tiers 100, 500, 1000 and 2000, 300 gold gives 25 + 25 * 200 / 400 = 37.5, and 102 gold
  // gives 26, as the share is raised to 1. Below the first tier the bar stays at 0.
  double value = 25.0 * r;
  // The share of the next tier, only when the table has one.
  if (r >= 1 && r < tiers) {
    const double low = levels[static_cast<size_t>(r - 1)], high = levels[static_cast<size_t>(r)];
    if (high > low) value += std::max(1.0, 25.0 * (acc - low) / (high - low));
  }
  // With fewer tiers than four, the last one fills the bar.
  if (r == tiers) value = 100;
  return value;
}

}  // namespace quorvel::model
