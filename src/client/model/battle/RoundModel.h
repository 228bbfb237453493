#pragma once
// One round of a fight: what each side's armies do, and the duel if any.
#include <memory>
#include <vector>

#include "client/model/Model.h"
#include "client/model/battle/PkRoundModel.h"
#include "client/model/battle/RoundArmyActionModel.h"

namespace xp::data {
class Round;
}

namespace quorvel::model {

class RoundModel : public Model {
 public:
  using Actions = std::vector<std::shared_ptr<RoundArmyActionModel>>;

  explicit RoundModel(const utils::DataTable* tables = nullptr);
  void fill(const ::xp::data::Round& round);

  const Actions& p1ArmyActions() const { return mP1; }
  const Actions& p2ArmyActions() const { return mP2; }
  // None when the round has no duel.
  const std::shared_ptr<PkRoundModel>& pkRound() const { return mPkRound; }
  void setPkRound(const ::xp::data::PkRound* duel);

 private:
  const utils::DataTable* mTables;
  Actions mP1, mP2;
  std::shared_ptr<PkRoundModel> mPkRound;
};

}  // namespace quorvel::model
