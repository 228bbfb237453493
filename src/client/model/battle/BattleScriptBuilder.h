#pragma once
// Turns a fight result into the battle script the player plays: both sides'
// armies one row behind their places, their march in, the start banner, each
// round's moves, banner, duel, skills, attacks and losses with falling
// figures, and the end. Every pause and pace the server does not decide is
// fixed here. Pure: the same fight gives the same script.
//
// Whatever a fight names that it does not hold (a slot without a fighter)
// is traced and that action, attack or duel left out.
#include <nlohmann/json.hpp>

namespace quorvel::model {

class FightResultModel;

// Also leaves the builder's working values in the fighters (their army
// numbers, the troops and figures left).
nlohmann::json makeScript(FightResultModel& fight);

}  // namespace quorvel::model
