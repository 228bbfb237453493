#pragma once
// One lord of the arena: an offered opponent ("arenaTarget_" and the slot) or
// a top-ten entry ("arenaTop10_" and the rank). An absent key reads 0 or no
// text; the lord's id is exact, so the challenge names the lord it shows.
#include <cstdint>
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class ArenaPlayerModel : public Model {
 public:
  static constexpr Key<int64_t> Userid{"userid"};
  static constexpr Key<std::string> UserName{"userName"};
  static constexpr Key<int> Rank{"rank"};
  static constexpr Key<int> Score{"score"};
  static constexpr Key<int> Win{"win"};
  static constexpr Key<int> Loss{"loss"};
  static constexpr Key<int> Figure{"figure"};  // the kingdom: 1 Wei, 2 Shu, 3 Wu
  static constexpr Key<int> Power{"power"};    // top-ten entries only

  explicit ArenaPlayerModel(std::string name = {});

  int64_t userid() const { return get(Userid); }
  std::string userName() const { return get(UserName); }
  int rank() const { return get(Rank); }
  int score() const { return get(Score); }
  int win() const { return get(Win); }
  int loss() const { return get(Loss); }
  int figure() const { return get(Figure); }
  int power() const { return get(Power); }

  // "commonHead_" and the kingdom's head in three digits: 010, 001, 019 for
  // kingdoms 1, 2, 3; "commonHead_000" for any other.
  std::string iconName() const;
  static std::string kingHeadName(int kingdom);
  // The head number of a kingdom (10, 1, 19; 0 otherwise).
  static int kingHeadFigure(int kingdom);
};

}  // namespace quorvel::model
