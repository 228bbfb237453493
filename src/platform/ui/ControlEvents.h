#pragma once
// Event names the controls share.
namespace platform::ui {

// A value or a selection changed (a toggle, a slider, a text, a list's choice).
inline constexpr const char* EVENT_CHANGE = "change";
// A button was tapped.
inline constexpr const char* EVENT_TRIGGERED = "triggered";

}  // namespace platform::ui
