#pragma once
// What the arena, the raids and the city conquest ask of the rest of the
// client: the main screen's notices and resource bar, the city scene, the
// army units and their screens, the purchase of action points. The game's
// controllers answer them (of); a test puts its own in their place.
#include <functional>
#include <string>

namespace quorvel {
class Context;
}

namespace quorvel::controller::arena {

struct Hooks {
  // A line of the main screen's message list.
  std::function<void(const std::string& text)> notice;
  // The city scene is the current, shown scene.
  std::function<bool()> inCity;
  // At least one army unit can fight.
  std::function<bool()> hasActiveArmy;
  // Every army unit is full.
  std::function<bool()> allUnitsFull;
  std::function<void()> showFormation;
  std::function<void()> buyActionPoint;
  // Fills the army units: 0 when sent, else the army type that ran short.
  std::function<int()> autoAllocArmy;
  // The barracks screen of the first barracks built (12 when none is).
  std::function<void()> showBarracks;
  // The main resource bar's own-city bonus.
  std::function<void()> updateSourceBar;

  static Hooks of(Context& context);
};

}  // namespace quorvel::controller::arena
