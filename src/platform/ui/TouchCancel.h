#pragma once
// Dispatched, bubbling, from the object a touch began on when something else
// takes that touch (a scroll container that starts to drag): a pressed
// control lets go of its press without acting, and ignores the rest of that
// touch. The data is the touch id (int64_t).
namespace platform::ui {

inline constexpr const char* EVENT_TOUCH_CANCEL = "touchCancel";

}  // namespace platform::ui
