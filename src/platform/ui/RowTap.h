#pragma once
// The event a list dispatches on a row after it has handled a tap on it
// (its selection changed, or not): every tap on the row, the selected one's
// too. A drag or a tap that only stopped a scroll is none.
namespace platform::ui {

inline constexpr const char* EVENT_ROW_TAPPED = "rowTapped";

}  // namespace platform::ui
