/*
 * Names the battle player's event types and passes type, bubbling flag and payload on to the
 * display Event base.
 */
#pragma once
#include <any>
#include <string>

#include "platform/display/Event.h"

namespace quorvel::events {

// Events of the battle player. None of them bubbles.
class BattleEvent : public platform::display::Event {
 public:
  static constexpr const char* BATTLE_HURT = "battleHurt";
  static constexpr const char* BATTLE_PK_ROUND = "battlePKRound";
  static constexpr const char* BATTLE_END = "battleEnd";
  static constexpr const char* BATTLE_ROUND = "battleRound";
  static constexpr const char* BATTLE_BEGIN = "battleBegin";

  // The payload is a std::any, so a handler has to ask for exactly the type that was stored.
  explicit BattleEvent(std::string type, bool bubbles = false, std::any data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace quorvel::events
