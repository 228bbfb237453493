#pragma once
// The duel of one round between the leaders of two armies, as
// xp.data.PkRound gave it: each side's blows in the order struck.
#include <tuple>
#include <vector>

#include "client/model/Model.h"

namespace xp::data {
class PkRound;
}

namespace quorvel::model {

class PkRoundModel : public Model {
 public:
  static constexpr Key<int> P1GeneralIndex{"p1GeneralIndex"};
  static constexpr Key<int> P2GeneralIndex{"p2GeneralIndex"};
  static constexpr Key<int> FirstSide{"firstSide"};
  static constexpr Key<int> Ko{"ko"};
  static constexpr Key<int> Winner{"winner"};
  static constexpr auto Keys = std::tuple{P1GeneralIndex, P2GeneralIndex, FirstSide, Ko, Winner};

  PkRoundModel();
  void fill(const ::xp::data::PkRound& duel);

  int p1GeneralIndex() const { return get(P1GeneralIndex); }
  int p2GeneralIndex() const { return get(P2GeneralIndex); }
  int firstSide() const { return get(FirstSide); }
  int ko() const { return get(Ko); }
  int winner() const { return get(Winner); }

  // Per blow of that side: 0 for a plain blow, else the special blow; and
  // the hit points it takes from the other general.
  std::vector<int> p1Skill, p2Skill, p1Hurt, p2Hurt;
};

}  // namespace quorvel::model
