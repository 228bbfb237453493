/*
 * Builds one round's model from its protobuf message: each action becomes a newly created model
 * given the round's data tables, and a duel model is made only when the message carries one.
 */
#include "client/model/battle/RoundModel.h"

#include "xp/data.pb.h"

namespace quorvel::model {

namespace {

template <typename Repeated>
RoundModel::Actions actionsOf(const Repeated& list, const utils::DataTable* tables) {
  RoundModel::Actions actions;
  actions.reserve(static_cast<size_t>(list.size()));
  for (const auto& a : list) {
    auto model = Model::create<RoundArmyActionModel>(tables);
    model->fill(a);
    actions.push_back(std::move(model));
  }
  return actions;
}

}  // namespace

RoundModel::RoundModel(const utils::DataTable* tables) : Model(""), mTables(tables) {}

void RoundModel::fill(const ::xp::data::Round& round) {
  mP1 = actionsOf(round.p1armyactions(), mTables);
  mP2 = actionsOf(round.p2armyactions(), mTables);
  // setPkRound() returns early on null and leaves the old duel in place, so refilling with a round
  // that has none must drop it here.
  mPkRound.reset();
  setPkRound(round.has_pkround() ? &round.pkround() : nullptr);
}

void RoundModel::setPkRound(const ::xp::data::PkRound* duel) {
  if (!duel) return;
  mPkRound = Model::create<PkRoundModel>();
  mPkRound->fill(*duel);
}

}  // namespace quorvel::model
