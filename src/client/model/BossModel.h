#pragma once
// The world-boss event as the server last pushed it: the boss, its troops
// left, the event's end, the lord's own cooldown, score and rank, and the
// five best lords by damage as rows. The prices and allowances of the "boss"
// table are read here, each with the value the screen uses without a record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class BossActivityPlayerModel : public Model {
 public:
  static constexpr Key<int64_t> Userid{"userid"};
  static constexpr Key<double> Hurt{"hurt"};
  static constexpr Key<int> Rank{"rank"};
  static constexpr Key<std::string> Username{"username"};
  static constexpr Key<int> Country{"country"};

  explicit BossActivityPlayerModel(std::string name = {}) : Model(std::move(name)) {}
  int64_t userid() const { return get(Userid); }
  double hurt() const { return get(Hurt); }
  int rank() const { return get(Rank); }
  std::string username() const { return get(Username); }
  int country() const { return get(Country); }
};

class BossModel : public Model {
 public:
  static constexpr const char* SubModelType_BossActivityPlayer = "bossActivityPlayer";
  static constexpr int RankLines = 5;
  // What the screen uses when the boss has no record.
  static constexpr int DefaultDoubleHurtCost = 50;
  static constexpr int DefaultDoubleHurtTimes = 1;
  static constexpr int DefaultClearCDCost = 80;

  static constexpr Key<int> Id{"id"};
  static constexpr Key<double> ArmyNum{"armyNum"};
  // The duration the last message carried, and the server time it ends at,
  // fixed when it arrived: the countdown restarts from what is left, never
  // from the message's figure again.
  static constexpr Key<int64_t> LeftTime{"leftTime"};
  static constexpr Key<int64_t> EndTime{"endTime"};
  static constexpr Key<int64_t> SelfCD{"selfCD"};
  static constexpr Key<double> SelfScore{"selfScore"};
  static constexpr Key<int> SelfRank{"selfRank"};
  static constexpr Key<int> ClearCDTimes{"clearCDTimes"};

  explicit BossModel(std::string name = "Boss");

  int id() const { return get(Id); }
  double armyNum() const { return get(ArmyNum); }
  int64_t selfCD() const { return get(SelfCD); }
  double selfScore() const { return get(SelfScore); }
  int selfRank() const { return get(SelfRank); }
  int clearCDTimes() const { return get(ClearCDTimes); }

  // True while the event has time left: until a message brings leftTime 0.
  bool isAcitve() const { return get(LeftTime) > 0; }
  // What is left of the event at serverTime, from the end noted at receipt.
  int64_t leftTimeAt(int64_t serverTime) const;

  bool hasRecord() const { return cfg() != nullptr; }
  double maxArmyNum() const;
  double awardExp() const;
  int bossLevel() const;
  // Ranks 1 to 5 score1..score5, any other rank joinScore; 0 without a record.
  int getAwradScore(int rank) const;
  int doubleHurtCost() const;
  int doubleHurtTimes() const;
  // The clear's price by the clears already bought, the last entry serving
  // every further one; the fallback for no record or an empty list.
  int clearCDCost() const;
  // Record 1's autoFightCost; nothing without record 1.
  std::optional<int> autoFightCost() const;

  std::shared_ptr<BossActivityPlayerModel> getBossActivityPlayerModel(int rank) const;
  static std::string getPlayerFightInfoSubModelName(int rank);

 private:
  const utils::Value* cfg() const;
};

}  // namespace quorvel::model
