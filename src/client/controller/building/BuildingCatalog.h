#pragma once
// What each of the 20 building ids is: the text key of its name and the
// configuration table of its levels; and the gold that finishing a build
// early costs.
#include <cstdint>
#include <string>

namespace quorvel::controller::building {

// Null outside 1 to 20.
const char* nameKeyOf(int id);
const char* levelTableOf(int id);

// max(1, whole part of hours left x the hourly rate); 0 when nothing is left.
int64_t speedUpCost(int64_t finishTime, int64_t now, double ratePerHour);

}  // namespace quorvel::controller::building
