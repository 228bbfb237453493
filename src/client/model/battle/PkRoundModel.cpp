/*
 * Copies one duel message into the key values and the four public blow lists.
 */
#include "client/model/battle/PkRoundModel.h"

#include "xp/data.pb.h"

namespace quorvel::model {

PkRoundModel::PkRoundModel() : Model("") {}

void PkRoundModel::fill(const ::xp::data::PkRound& d) {
  Value::Record update;
  put(update, P1GeneralIndex, d.p1generalindex());
  put(update, P2GeneralIndex, d.p2generalindex());
  put(update, FirstSide, d.firstside());
  put(update, Ko, d.ko());
  put(update, Winner, d.winner());
  setValues(std::move(update));
  // Each assign replaces the old blows on a refill. Lengths are not compared, so a side's skill
  // and hurt lists may differ in size.
  p1Skill.assign(d.p1skill().begin(), d.p1skill().end());
  p2Skill.assign(d.p2skill().begin(), d.p2skill().end());
  p1Hurt.assign(d.p1hurt().begin(), d.p1hurt().end());
  p2Hurt.assign(d.p2hurt().begin(), d.p2hurt().end());
}

}  // namespace quorvel::model
