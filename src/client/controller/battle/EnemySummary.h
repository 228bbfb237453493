#pragma once
// What the pre-battle screen shows of a computer army from its "armyUnits"
// record: the leading general by the slots' levels and attribute sums, the
// power (the slots' real terms summed, cut once), and the troops by army
// type. Slots 1 to 8 count; a slot whose general or army has no record is
// skipped entirely.
#include "client/utils/Value.h"

namespace quorvel::controller::fight {

struct EnemySummary {
  const utils::Value* leader = nullptr;  // the leader's "general" record; null without one
  int leaderLevel = 0;
  double power = 0;
  long long troops[3] = {0, 0, 0};  // army types 1, 2, 3

  static constexpr int Slots = 8;
  static EnemySummary of(const utils::Value& armyUnits);
};

}  // namespace quorvel::controller::fight
