/*
 * Names the event types of the battle's scene objects; the class adds no state of its own to the
 * display Event base.
 */
#pragma once
#include <any>
#include <string>

#include "platform/display/Event.h"

namespace quorvel::events {

// Events of the battle's scene objects.
class ObjectEvent : public platform::display::Event {
 public:
  static constexpr const char* SOLDIER_ANM_DEATH_END = "soldierAnmDeathEnd";
  static constexpr const char* ARMY_ANM_RUN_END = "armyAnmRunEnd";

  // Without a data argument the std::any payload is empty.
  explicit ObjectEvent(std::string type, bool bubbles = false, std::any data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace quorvel::events
