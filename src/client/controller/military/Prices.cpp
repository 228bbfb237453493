#include "client/controller/military/Prices.h"

#include <algorithm>
#include <cmath>

#include "client/utils/SaturateCast.h"

namespace quorvel::controller::military {

namespace {
double hoursTimesRate(int64_t msLeft, double ratePerHour) {
  return static_cast<double>(msLeft) / 3600000.0 * ratePerHour;
}
}  // namespace

int speedUpCostFloor(int64_t msLeft, double ratePerHour) {
  const int cost = utils::saturate_cast<int>(std::floor(hoursTimesRate(msLeft, ratePerHour)));
  return std::max(1, cost);
}

int speedUpCostCeil(int64_t msLeft, double ratePerHour) {
  return utils::saturate_cast<int>(std::ceil(hoursTimesRate(msLeft, ratePerHour)));
}

double recruitSecondsPerSoldier(double armyRecruitSpeedUp) {
  const double divisor = 1 + armyRecruitSpeedUp;
  // A table that would make the time infinite or negative is not believed.
  if (!(divisor > 0)) return 0.1;
  return 0.1 / divisor;
}

RecruitSpeedText recruitSpeedText(double secondsPerSoldier) {
  const int m = utils::saturate_cast<int>(std::floor(secondsPerSoldier * 1000 + 1e-9));
  if (m < 60) return {"RecruitArmySpeed2", std::max(1, m)};
  return {"RecruitArmySpeed1", std::max(1, m / 60)};
}

DuplicatePick pickDuplicateLevel(const std::map<int, int>& duplicatesByLevel) {
  DuplicatePick best;
  for (const auto& [level, count] : duplicatesByLevel) {
    if (count <= 0) continue;
    // Levels come in ascending order, so an equal count moves to the higher.
    if (count >= best.count) best = {level, count};
  }
  return best;
}

}  // namespace quorvel::controller::military
