#pragma once
// Where and how the duel's effects play: a blow's skill effect by the
// striking side and the blow's kind, its hit on the other side, and the
// knock-out's flash and hit. Positions are in the duel view's coordinates.
#include <memory>
#include <optional>
#include <string>

#include "platform/display/BlendMode.h"

namespace quorvel::objects {
class Effect;
}

namespace quorvel::controller::fight {

struct DuelEffect {
  std::string name;
  double scale = 1;
  platform::display::BlendMode blend = platform::display::BlendMode::Auto;
  double rotation = 0;
  double x = 0, y = 0;
  bool mirrored = false;  // turned over on both axes

  // Kinds 1 to 4; none for any other kind.
  static std::optional<DuelEffect> skill(int side, int kind);
  // The hit of a blow, on the defender.
  static DuelEffect hit();
  static DuelEffect knockOut(int side);
  // On the side that is hit.
  static DuelEffect knockOutHit(int hitSide);

  // The effect made and placed; null when the pack lacks it.
  std::shared_ptr<objects::Effect> make() const;
};

}  // namespace quorvel::controller::fight
