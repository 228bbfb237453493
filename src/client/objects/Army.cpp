#include "client/objects/Army.h"

namespace quorvel::objects {

void Army::reset(int leaderIcon, int armyType, unsigned soldierCount, int side) {
  mLeaderIcon = leaderIcon;
  mArmyType = armyType;
  mSoldierCount = soldierCount;
  mSide = side;
}

}  // namespace quorvel::objects
