#pragma once
// The lord's arena ("Arena"): his own record, the three opponents offered
// ("arenaTarget_" and the slot 0 to 2) and the top ten ("arenaTop10_" and the
// rank), with the live ten-slot list the top-ten screen shows, the score
// bar's maximum and the award tier of the own rank from "arenaScore" and
// "arenaRank". Only the arena controller writes it.
#include <cstdint>
#include <memory>
#include <string>

#include "client/model/ArenaPlayerModel.h"
#include "client/model/ListCollection.h"
#include "client/model/Model.h"

namespace quorvel::model {

class ArenaModel : public Model {
 public:
  static constexpr const char* SubModelType_ArenaTarget = "arenaTarget";
  static constexpr const char* SubModelType_ArenaTop10 = "arenaTop10";
  static constexpr int TargetSlots = 3;
  static constexpr int Top10Size = 10;
  // The tier of a lord without a rank and of every rank beyond 500.
  static constexpr int UnrankedTier = 100000;

  static constexpr Key<int> Score{"score"};
  static constexpr Key<int> Rank{"rank"};
  static constexpr Key<int> Win{"win"};
  static constexpr Key<int> Loss{"loss"};
  static constexpr Key<int> WinStreak{"winStreak"};
  static constexpr Key<int> WinStreakRecord{"winStreakRecord"};
  static constexpr Key<int64_t> Cd{"cd"};  // stored, shown nowhere
  static constexpr Key<int> Times{"times"};
  static constexpr Key<int64_t> ScoreAward{"scoreAward"};
  static constexpr Key<int64_t> RankAward{"rankAward"};

  explicit ArenaModel(std::string name = "Arena");

  // Drops every value and entry, sets the record's keys to 0 and refills the
  // top-ten list with placeholders (the same list object for the whole run).
  void reset() override;

  static std::string getArenaTargetSubModelName(int index);
  static std::string getArenaTop10SubModelName(int rank);
  std::shared_ptr<ArenaPlayerModel> getArenaTarget(int index) const;
  std::shared_ptr<ArenaPlayerModel> getArenaTop10(int rank) const;
  const std::shared_ptr<ListCollection>& top10ListCollection() const { return mTop10; }

  int score() const { return get(Score); }
  int rank() const { return get(Rank); }
  int win() const { return get(Win); }
  int loss() const { return get(Loss); }
  int winStreak() const { return get(WinStreak); }
  int winStreakRecord() const { return get(WinStreakRecord); }
  int times() const { return get(Times); }
  int64_t scoreAward() const { return get(ScoreAward); }
  int64_t rankAward() const { return get(RankAward); }

  // The first "arenaScore" level whose score reaches the own score (the
  // last found beyond them; 0 without the first).
  int currentMaxScore() const;
  // The "arenaRank" tier of the own rank (0 or less counts as unranked).
  int currentRankLevel() const;
  static int rankLevelOf(int rank);
  static int getRankAwardReputation(int rankLevel);
  // money[level] of the tier's record; 0 for a level outside the list.
  static int getRankAwardMoney(int rankLevel, int lordLevel);
  // The "item" name of the tier's gift; "ERROR" when either record is missing.
  static std::string getRankAwardGiftName(int rankLevel);

 protected:
  void onAddSubModel(const std::shared_ptr<Model>& subModel) override;
  void onSubModelChanges(platform::display::Event& event) override;

 private:
  void placeTop10(const std::shared_ptr<Model>& entry);
  void fillPlaceholders();

  std::shared_ptr<ListCollection::Items> mTop10Items;
  std::shared_ptr<ListCollection> mTop10;
};

}  // namespace quorvel::model
