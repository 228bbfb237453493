#pragma once
// The famous-generals challenge as the server last pushed it: the five
// generals offered, the challenges counted and allowed, the refreshes made
// and which slots are done; with the settings of record 1 of "famous" read
// for what the screen derives. Without record 1 nothing can be bought or
// refreshed for free.
#include <optional>
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class FamousModel : public Model {
 public:
  static constexpr int Slots = 5;
  static constexpr Key<int> RefreshTimes{"refreshTimes"};
  static constexpr Key<int> WinTimes{"winTimes"};
  static constexpr Key<int> MaxTimes{"maxTimes"};
  static constexpr Key<int> Famous1{"famous1"};
  static constexpr Key<int> Famous2{"famous2"};
  static constexpr Key<int> Famous3{"famous3"};
  static constexpr Key<int> Famous4{"famous4"};
  static constexpr Key<int> Famous5{"famous5"};
  static constexpr Key<int> FinishFlag{"finishFlag"};

  // Record 1's settings of the challenge.
  struct Settings {
    int maxTimes = 0, maxBuyTimes = 0, freeRefreshTimes = 0, refreshCost = 0, buyCost = 0;
  };

  explicit FamousModel(std::string name = "Famous") : Model(std::move(name)) {}

  int refreshTimes() const { return get(RefreshTimes); }
  int winTimes() const { return get(WinTimes); }
  int maxTimes() const { return get(MaxTimes); }
  int finishFlag() const { return get(FinishFlag); }
  // The record id of slot 1 to 5; 0 for an empty slot or another number.
  int famous(int slot) const;
  bool isDone(int slot) const;

  static std::optional<Settings> settings();
  // Never below 0.
  int challengesLeft() const;
  bool canBuyTimes() const;
  int buyTimesLeft() const;
  int freeRefreshLeft() const;
};

}  // namespace quorvel::model
