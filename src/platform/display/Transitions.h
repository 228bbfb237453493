#pragma once
// Easing functions by name: progress 0..1 in, eased progress out.
#include <functional>
#include <string>

namespace platform::display {

using Transition = std::function<double(double)>;

namespace Transitions {
inline constexpr const char* LINEAR = "linear";
inline constexpr const char* EASE_IN = "easeIn";
inline constexpr const char* EASE_OUT = "easeOut";
inline constexpr const char* EASE_IN_OUT = "easeInOut";
inline constexpr const char* EASE_OUT_IN = "easeOutIn";
inline constexpr const char* EASE_IN_BACK = "easeInBack";
inline constexpr const char* EASE_OUT_BACK = "easeOutBack";
inline constexpr const char* EASE_IN_OUT_BACK = "easeInOutBack";
inline constexpr const char* EASE_IN_ELASTIC = "easeInElastic";
inline constexpr const char* EASE_OUT_ELASTIC = "easeOutElastic";
inline constexpr const char* EASE_IN_OUT_ELASTIC = "easeInOutElastic";
inline constexpr const char* EASE_IN_BOUNCE = "easeInBounce";
inline constexpr const char* EASE_OUT_BOUNCE = "easeOutBounce";
inline constexpr const char* EASE_IN_OUT_BOUNCE = "easeInOutBounce";

// The easing of that name; null when there is none.
Transition get(const std::string& name);
}  // namespace Transitions

}  // namespace platform::display
