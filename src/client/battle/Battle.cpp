#include "client/battle/Battle.h"

namespace quorvel::battle {

Battle& Battle::instance() {
  static Battle battle;
  return battle;
}

void Battle::stopBattle() {
  if (!mPlayback || mPlayback->commandCount == 0) return;
  mPlayback->nextCommand = mPlayback->commandCount - 1;
}

}  // namespace quorvel::battle
