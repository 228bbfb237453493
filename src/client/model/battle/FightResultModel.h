#pragma once
// One fight as the server computed it (xp.data.FightResult): both sides'
// armies, the rounds, the winner, the leaders and the award; and the battle
// script the player plays, built from them on first use or set from JSON.
//
// Side 1 is drawn as the player's own (blue); the lord may still have fought
// as side 2, so whether the fight was won is judged against the lord's side.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/model/AwardModel.h"
#include "client/model/Model.h"
#include "client/model/battle/FighterModel.h"
#include "client/model/battle/RoundModel.h"

namespace xp::data {
class FightResult;
}

namespace quorvel::model {

class FightResultModel : public Model {
 public:
  using Fighters = std::vector<std::shared_ptr<FighterModel>>;
  using Rounds = std::vector<std::shared_ptr<RoundModel>>;
  struct Cell {
    int row = -1;
    int col = -1;
  };

  static constexpr Key<int64_t> Iid{"iid"};
  static constexpr Key<int64_t> User1{"user1"};
  static constexpr Key<int64_t> User2{"user2"};
  static constexpr Key<int> Winner{"winner"};
  static constexpr Key<int> P1Leader{"p1Leader"};
  static constexpr Key<int> P1LeaderLv{"p1LeaderLv"};
  static constexpr Key<int> P2Leader{"p2Leader"};
  static constexpr Key<int> P2LeaderLv{"p2LeaderLv"};
  static constexpr Key<int> SystemArmyUnits{"systemArmyUnits"};
  static constexpr Key<int64_t> P1ArmyNum{"p1ArmyNum"};
  static constexpr Key<int64_t> P2ArmyNum{"p2ArmyNum"};
  static constexpr Key<int64_t> P1LossArmy{"p1LossArmy"};
  static constexpr Key<int64_t> P2LossArmy{"p2LossArmy"};
  static constexpr auto Keys = std::tuple{
      Iid,        User1,           User2,     Winner,    P1Leader,   P1LeaderLv, P2Leader,
      P2LeaderLv, SystemArmyUnits, P1ArmyNum, P2ArmyNum, P1LossArmy, P2LossArmy};

  // The tables may be null: every record is then missing. The lord id
  // decides which side is the player's (side 1 when neither user is him).
  explicit FightResultModel(const utils::DataTable* tables = nullptr, int64_t lordId = 0);

  // Copies the message; the totals are derived again. A refill replaces
  // everything, the award and the script included.
  void fill(const ::xp::data::FightResult& fight);

  int64_t iid() const { return get(Iid); }
  int64_t user1() const { return get(User1); }
  int64_t user2() const { return get(User2); }
  int winner() const { return get(Winner); }
  int p1Leader() const { return get(P1Leader); }
  int p2Leader() const { return get(P2Leader); }
  int p1LeaderLv() const { return get(P1LeaderLv); }
  int p2LeaderLv() const { return get(P2LeaderLv); }
  int systemArmyUnits() const { return get(SystemArmyUnits); }
  // The side the lord fought on: 2 when he is user2 and not user1, else 1.
  int lordSide() const;
  // The lord's side won.
  bool isSuccess() const { return winner() == lordSide(); }

  // The stored total when above 0, else the sum over the side's fighters
  // (troops) or over its actions in every round (losses).
  int64_t p1ArmyNum() const;
  int64_t p2ArmyNum() const;
  int64_t p1LossArmy() const;
  int64_t p2LossArmy() const;

  std::string p1LeaderName() const;
  std::string p2LeaderName() const;
  int p1LeaderHeaderIcon() const;
  int p2LeaderHeaderIcon() const;

  const Fighters& p1Fighters() const { return mP1; }
  const Fighters& p2Fighters() const { return mP2; }
  // The fighter holding the slot on that side (the later of two sharing
  // it), or null.
  FighterModel* p1Fighter(int slot) const;
  FighterModel* p2Fighter(int slot) const;
  const Rounds& rounds() const { return mRounds; }
  const std::shared_ptr<AwardModel>& award() const { return mAward; }
  // No award keeps the one held (fill clears it first).
  void setAward(const ::xp::data::Award* award);

  // The script, built on first use and kept.
  const nlohmann::json& getScript();
  // Parses a ready-made script; text that is not JSON throws and keeps the
  // script held before.
  void setScript(const std::string& json);
  void clearScript() { mScript.reset(); }
  bool hasScript() const { return mScript.has_value(); }
  // The textures the script shows, in its order, duplicates kept. A
  // ready-made script also supplies the leaders, totals and winner.
  std::vector<std::string> preloadResNames();

  // Where each formation slot stands on the battle grid: (-1, -1) outside 0-8.
  static Cell p1GridIndexToPos(int slot);
  static Cell p2GridIndexToPos(int slot);

  const utils::DataTable* tables() const { return mTables; }

 private:
  std::string leaderName(int general) const;
  int leaderFigure(int general) const;
  int64_t troops(const Fighters& side, Key<int64_t> stored) const;
  int64_t losses(bool side1, Key<int64_t> stored) const;

  const utils::DataTable* mTables;
  int64_t mLordId;
  Fighters mP1, mP2;
  std::map<int, FighterModel*> mP1BySlot, mP2BySlot;
  Rounds mRounds;
  std::shared_ptr<AwardModel> mAward;
  std::optional<nlohmann::json> mScript;
};

}  // namespace quorvel::model
