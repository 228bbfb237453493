/*
 * Names the event types that screens and the city scene send, as strings that sender and listener
 * share, on top of the display Event base.
 */
#pragma once
#include <any>
#include <string>

#include "platform/display/Event.h"

namespace quorvel::events {

// Events of screens and the city scene.
class UIEvent : public platform::display::Event {
 public:
  static constexpr const char* UI_SHOW = "uiShow";
  static constexpr const char* UI_HIDE = "uiHide";
  static constexpr const char* UI_BUILDING_TRIGGERED = "uiBuildingTriggered";
  static constexpr const char* UI_RES_TRIGGERED = "uiResTriggered";

  // Bubbling is off unless the sender asks for it.
  explicit UIEvent(std::string type, bool bubbles = false, std::any data = {})
      : Event(std::move(type), bubbles, std::move(data)) {}
};

}  // namespace quorvel::events
