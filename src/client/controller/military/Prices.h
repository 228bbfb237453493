#pragma once
// The numbers the barracks, the training ground and the deification work
// out: gold for the time left, the time per recruited soldier, and the
// deification level of the duplicate to consume.
#include <cstdint>
#include <map>

namespace quorvel::controller::military {

// Barracks and build queues: max(1, the whole part of hours left x rate).
int speedUpCostFloor(int64_t msLeft, double ratePerHour);
// The training ground: hours left x rate taken up to the next whole number.
int speedUpCostCeil(int64_t msLeft, double ratePerHour);

// Seconds per soldier: 0.1 / (1 + the barracks level's armyRecruitSpeedUp).
double recruitSecondsPerSoldier(double armyRecruitSpeedUp);
// What the barracks screen shows of that speed: the text key and its value.
struct RecruitSpeedText {
  const char* key;
  int value;
};
RecruitSpeedText recruitSpeedText(double secondsPerSoldier);

// The deification level offered: the level the most eligible duplicates
// hold, ties going to the higher level; 0 for none. `count` is how many
// duplicates hold it.
struct DuplicatePick {
  int level = 0;
  int count = 0;
};
DuplicatePick pickDuplicateLevel(const std::map<int, int>& duplicatesByLevel);

}  // namespace quorvel::controller::military
