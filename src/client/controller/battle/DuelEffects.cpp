/*
 * Describes each duel effect as a plain record and turns a record into a display object on
 * request. The static functions only choose values; nothing is created until make() is called. A
 * caller picks a record by side and kind, then places the object that make() returns in the duel
 * view.
 */
#include "client/controller/battle/DuelEffects.h"

#include "client/objects/Effect.h"
#include "client/utils/pool/ObjectPool.h"

namespace quorvel::controller::fight {

using platform::display::BlendMode;

namespace {
// The two angles lie 3.14 apart, half a turn in radians, so one picture serves both striking
// directions.
constexpr double TurnSide1 = -0.61;
constexpr double TurnSide2 = 2.53;
}  // namespace

std::optional<DuelEffect> DuelEffect::skill(int side, int kind) {
  // Any side other than 1 gets the second side's values.
  const bool one = side == 1;
  switch (kind) {
    case 1:
      // The braces fill the fields by position: name, scale, blend, rotation, x, y, mirrored.
      // Swapping two double fields in the struct would still compile and misplace the effects.
      return DuelEffect{"pkSkill001",        2,
                        BlendMode::Add,      one ? TurnSide1 : TurnSide2,
                        one ? 60.0 : 1225.0, one ? 425.0 : 300.0};
    case 2:
      return DuelEffect{"pkSkill002",
                        one ? 3.0 : -3.0,
                        BlendMode::Add,
                        0,
                        one ? 150.0 : 1130.0,
                        one ? 20.0 : 700.0,
                        !one};
    case 3:
      return DuelEffect{"pkSkill003",         2,
                        BlendMode::Add,       one ? TurnSide1 : TurnSide2,
                        one ? -27.0 : 1310.0, one ? 453.0 : 260.0};
    case 4:
      return DuelEffect{"pkSkill004",        2,
                        BlendMode::Screen,   one ? TurnSide1 : TurnSide2,
                        one ? 70.0 : 1215.0, one ? 439.0 : 279.0};
    default:
      return std::nullopt;
  }
}

DuelEffect DuelEffect::hit() { return DuelEffect{"pkattacked", 1, BlendMode::Auto, 0, 355, 60}; }

DuelEffect DuelEffect::knockOut(int side) {
  const bool one = side == 1;
  return DuelEffect{"flash_", 3, BlendMode::Add, 0, one ? 68.0 : 320.0, one ? 10.0 : -195.0};
}

DuelEffect DuelEffect::knockOutHit(int hitSide) {
  const bool one = hitSide == 1;
  return DuelEffect{"hurt_", 2, BlendMode::Add, 0, one ? -180.0 : 70.0, one ? 90.0 : -130.0};
}

std::shared_ptr<objects::Effect> DuelEffect::make() const {
  auto e = utils::pool::ObjectPool::createEffect(name, scale);
  // The null is passed on, so callers must check before adding the effect to a view.
  if (!e) return nullptr;
  e->x = x;
  e->y = y;
  e->rotation = rotation;
  // Auto means that the blend mode the effect was created with stays.
  if (blend != BlendMode::Auto) e->blendMode = blend;
  if (mirrored) {
    e->scaleX = -e->scaleX;
    e->scaleY = -e->scaleY;
  }
  return e;
}

}  // namespace quorvel::controller::fight
