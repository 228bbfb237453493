#pragma once
// An army block of the battle: its leader's icon, army type, soldier count
// and side. It holds what it is made with; the battle gives it its soldiers.
#include "platform/display/Container.h"

namespace quorvel::objects {

class Army : public platform::display::Sprite {
 public:
  Army() = default;
  void reset(int leaderIcon, int armyType, unsigned soldierCount, int side);
  int leaderIcon() const { return mLeaderIcon; }
  int armyType() const { return mArmyType; }
  unsigned soldierCount() const { return mSoldierCount; }
  int side() const { return mSide; }

 private:
  int mLeaderIcon = 0;
  int mArmyType = 0;
  unsigned mSoldierCount = 0;
  int mSide = 0;
};

}  // namespace quorvel::objects
