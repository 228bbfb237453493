/*
 * Maps easing names to functions of progress. The table is built on the first lookup, pairing
 * single curves with two-part ones made by combined(). get() returns an empty function for an
 * unknown name, so callers must test the result before calling it.
 */
#include "platform/display/Transitions.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

namespace platform::display::Transitions {
namespace {
double linear(double t) { return t; }
double easeIn(double t) { return t * t * t; }
double easeOut(double t) {
  double inv = t - 1;
  return inv * inv * inv + 1;
}
double easeInBack(double t) {
  const double s = 1.70158;
  // Goes below 0 before it rises: t=0.2 gives about -0.046, so an eased value first moves
  // backwards.
  return t * t * ((s + 1) * t - s);
}
double easeOutBack(double t) {
  const double s = 1.70158;
  double inv = t - 1;
  return inv * inv * ((s + 1) * inv + s) + 1;
}
double easeOutElastic(double t) {
  // The formula alone would give about 1.0005 at t=1, so the ends are returned as they are.
  if (t == 0 || t == 1) return t;
  const double p = 0.3, s = p / 4;
  return std::pow(2, -10 * t) * std::sin((t - s) * (2 * std::numbers::pi) / p) + 1;
}
double easeInElastic(double t) {
  if (t == 0 || t == 1) return t;
  const double p = 0.3, s = p / 4;
  double inv = t - 1;
  return -std::pow(2, 10 * inv) * std::sin((inv - s) * (2 * std::numbers::pi) / p);
}
double easeOutBounce(double t) {
  const double s = 7.5625, p = 2.75;
  if (t < 1 / p) return s * t * t;
  if (t < 2 / p) {
    // Shifts t to the middle of this arc, where the value dips to 0.75. At the arc's edges t is
    // 0.5/p away, which adds 7.5625 * 0.25 / 7.5625 = 0.25 and brings it back to 1.
    t -= 1.5 / p;
    return s * t * t + 0.75;
  }
  if (t < 2.5 / p) {
    t -= 2.25 / p;
    return s * t * t + 0.9375;
  }
  t -= 2.625 / p;
  return s * t * t + 0.984375;
}
double easeInBounce(double t) { return 1 - easeOutBounce(1 - t); }

// The first half eased by one function, the second by the other.
Transition combined(double (*first)(double), double (*second)(double)) {
  return [first, second](double t) {
    // t=0.25 runs first at 0.5 and halves the result. At t=0.5 second takes over at 0, so the
    // halves meet at 0.5 when first(1) is 1 and second(0) is 0.
    return t < 0.5 ? 0.5 * first(t * 2) : 0.5 * second((t - 0.5) * 2) + 0.5;
  };
}

const std::unordered_map<std::string, Transition>& table() {
  static const std::unordered_map<std::string, Transition> t = {
      {LINEAR, linear},
      {EASE_IN, easeIn},
      {EASE_OUT, easeOut},
      {EASE_IN_OUT, combined(easeIn, easeOut)},
      {EASE_OUT_IN, combined(easeOut, easeIn)},
      {EASE_IN_BACK, easeInBack},
      {EASE_OUT_BACK, easeOutBack},
      {EASE_IN_OUT_BACK, combined(easeInBack, easeOutBack)},
      {EASE_IN_ELASTIC, easeInElastic},
      {EASE_OUT_ELASTIC, easeOutElastic},
      {EASE_IN_OUT_ELASTIC, combined(easeInElastic, easeOutElastic)},
      {EASE_IN_BOUNCE, easeInBounce},
      {EASE_OUT_BOUNCE, easeOutBounce},
      {EASE_IN_OUT_BOUNCE, combined(easeInBounce, easeOutBounce)},
  };
  return t;
}
}  // namespace

Transition get(const std::string& name) {
  auto it = table().find(name);
  return it == table().end() ? Transition{} : it->second;
}

}  // namespace platform::display::Transitions
