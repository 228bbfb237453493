#pragma once
// What answers a paid fight request: the result of that fight. In every fight
// this client asks for, side 1 is the lord's own side; a fight against
// another lord has that lord on side 2.
#include <cstdint>

#include "client/controller/CostlyRequest.h"
#include "client/xp/Messages.h"

namespace quorvel::controller {

// The lord's fight (lordId on side 1; any side 1 while the lord's id is not
// known yet) against opponent on side 2, or against the computer when the
// opponent is 0.
inline CostlyRequest::Answer fightAnswer(int64_t lordId, int64_t opponent = 0) {
  return CostlyRequest::when<::xp::data::FightResult>(
      [lordId, opponent](const ::xp::data::FightResult& m) {
        if (lordId != 0 && m.user1() != lordId) return false;
        return opponent == 0 || m.user2() == opponent;
      });
}

}  // namespace quorvel::controller
