#pragma once
// The egg-smashing event as the server last pushed it: switched on or off,
// the red points and their milestones, the smashes made (the next smash's
// price), the smash's award, the event's end and the ranking's figures;
// the ranking rows are its sub-models, one per place.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/model/AwardModel.h"
#include "client/model/Model.h"
#include "client/model/PendingAward.h"

namespace quorvel::model {

class SFLotteryRankPlayerModel;

class SFLotteryModel : public Model {
 public:
  static constexpr const char* SubModelType_SFLotteryRankPlayer = "sfLotteryRankPlayer";
  static constexpr Key<int> Enable{"enable"};
  static constexpr Key<int> RedPoint{"redPoint"};
  static constexpr Key<int> AccRedPoint{"accRedPoint"};
  static constexpr Key<int> AccRedPointRank{"accRedPointRank"};
  static constexpr Key<int> Times{"times"};
  static constexpr Key<int> ExtAwardFlags{"extAwardFlags"};
  static constexpr Key<int64_t> EndTime{"endTime"};
  static constexpr Key<int64_t> RankEndTime{"rankEndTime"};
  static constexpr Key<int> RankAward{"rankAward"};

  explicit SFLotteryModel(std::string name = "SFLottery");

  // 0 while the event is off.
  int enable() const { return get(Enable); }
  int redPoint() const { return get(RedPoint); }
  int accRedPoint() const { return get(AccRedPoint); }
  int accRedPointRank() const { return get(AccRedPointRank); }
  int times() const { return get(Times); }
  int extAwardFlags() const { return get(ExtAwardFlags); }
  int64_t endTime() const { return get(EndTime); }
  int64_t rankEndTime() const { return get(RankEndTime); }
  int rankAward() const { return get(RankAward); }

  std::shared_ptr<AwardModel> awardModel() const { return mPending.of(*this); }

  // The gold of the next smash: the first smashes are free, then the price
  // list of record 0 of "sfLottery" by the smashes past the free ones, its
  // last entry serving every further smash. Nothing (and a trace line) when
  // that record or its prices are missing: no smash is priced from nothing.
  std::optional<int> lotteryCost() const;

  // The red-point milestones: the keys of "redPtAccAward" in ascending order,
  // read at the first use and kept for the run.
  const std::vector<int>& accAwardPoints() const;
  // The threshold at the index from 0; 0 outside the list.
  int getAccAwardPoints(int index) const;
  // The item template of that milestone's award; 0 outside the list.
  int getAccAwardItem(int index) const;
  bool isAccAwardGot(int index) const;

  static std::string getSFLotteryRankPlayerSubModelName(int rank);
  std::shared_ptr<SFLotteryRankPlayerModel> getSFLotteryRankPlayerModel(int rank) const;
  // The row of that place, made when it is new.
  std::shared_ptr<SFLotteryRankPlayerModel> rankPlayerModel(int rank);
  // The score of a ranking place by "redPtRank", whose keys are the last
  // places of the ranking's bands: a place takes the score of the first key
  // at or after it; 0 for a place of 0 or less, or past the last key.
  static int getRankScore(int rank);

 private:
  PendingAward mPending;
  mutable std::vector<int> mAccAwardPoints;
  mutable bool mAccAwardPointsRead = false;
};

class SFLotteryRankPlayerModel : public Model {
 public:
  static constexpr Key<std::string> Username{"username"};
  static constexpr Key<int> AccRedPoint{"accRedPoint"};
  static constexpr Key<int> Rank{"rank"};
  static constexpr Key<int> Figure{"figure"};

  explicit SFLotteryRankPlayerModel(std::string name) : Model(std::move(name)) {}

  std::string username() const { return get(Username); }
  int accRedPoint() const { return get(AccRedPoint); }
  int rank() const { return get(Rank); }
  // The kingdom shown for the row: 1 Wei, 2 Shu, 3 Wu.
  int figure() const { return get(Figure); }
};

}  // namespace quorvel::model
