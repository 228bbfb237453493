/*
 * Derives what is left of the day-to-day allowances by setting the pushed counters against record
 * 1 of "famous", read anew each time. Differences are taken in 64 bits and floored at 0, so
 * counters beyond their limit show as nothing left.
 */
#include "client/model/FamousModel.h"

#include <algorithm>

#include "client/model/MilitaryLinks.h"
#include "client/model/TableSource.h"

namespace quorvel::model {

int FamousModel::famous(int slot) const {
  switch (slot) {
    case 1:
      return get(Famous1);
    case 2:
      return get(Famous2);
    case 3:
      return get(Famous3);
    case 4:
      return get(Famous4);
    case 5:
      return get(Famous5);
    default:
      return 0;
  }
}

bool FamousModel::isDone(int slot) const {
  if (slot < 1 || slot > Slots) return false;
  // Slots count from 1 and bits from 0: a flag of 5 marks slots 1 and 3 as done.
  return (static_cast<unsigned>(finishFlag()) >> (slot - 1)) & 1U;
}

std::optional<FamousModel::Settings> FamousModel::settings() {
  const auto* record = TableSource::record("famous", Value(1));
  if (!record) return std::nullopt;
  return Settings{recordInt(record, "maxTimes"), recordInt(record, "maxBuyTimes"),
                  recordInt(record, "freeRefreshTimes"), recordInt(record, "refreshCost"),
                  recordInt(record, "buyCost")};
}

int FamousModel::challengesLeft() const {
  // The allowance here is the pushed one, not the record's, so this works without record 1.
  return static_cast<int>(std::max<int64_t>(0, int64_t{maxTimes()} - winTimes()));
}

bool FamousModel::canBuyTimes() const { return buyTimesLeft() > 0; }

int FamousModel::buyTimesLeft() const {
  const auto s = settings();
  if (!s) return 0;
  // Purchases are inferred from how far the pushed allowance exceeds the record's. With a record
  // of 5 and 3 purchases, a pushed 6 leaves 5 + 3 - 6 = 2.
  return static_cast<int>(
      std::max<int64_t>(0, int64_t{s->maxTimes} + s->maxBuyTimes - int64_t{maxTimes()}));
}

int FamousModel::freeRefreshLeft() const {
  const auto s = settings();
  if (!s) return 0;
  return static_cast<int>(std::max<int64_t>(0, int64_t{s->freeRefreshTimes} - refreshTimes()));
}

}  // namespace quorvel::model
