#pragma once
// The festival wheel as the server last pushed it: switched on or off, the
// draws counted for the price, the accumulated draws for the bonus list, the
// bonuses taken and the drawn award; with its prices and its bonus rows from
// the tables.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/model/AwardModel.h"
#include "client/model/Model.h"
#include "client/model/PendingAward.h"

namespace quorvel::model {

class FestivalLotteryModel : public Model {
 public:
  // The taken flags are the bits of one 32-bit word.
  static constexpr size_t MaxExtAwards = 32;
  static constexpr Key<int> Enable{"enable"};
  static constexpr Key<int> Times{"times"};
  static constexpr Key<int> AccTimes{"accTimes"};
  static constexpr Key<int> ExtAwardFlags{"extAwardFlags"};

  struct ExtAward {
    int times = 0;  // the threshold
    bool got = false;
    bool enable = false;
    const utils::Value* record = nullptr;
  };

  explicit FestivalLotteryModel(std::string name = "FestivalLottery");
  void reset() override;

  // 0 while the event is off.
  int enable() const { return get(Enable); }
  int times() const { return get(Times); }
  int accTimes() const { return get(AccTimes); }
  int extAwardFlags() const { return get(ExtAwardFlags); }

  std::shared_ptr<AwardModel> awardModel() const { return mPending.of(*this); }
  bool awardClearedBy(const Value::Record& update) const {
    return mPending.clearedBy(*this, update);
  }
  // 0 iron, 1 food, 2 money, 3 another item, 4 action points, 5 general,
  // 6 equipment, 7 gem; -1 for none or another kind.
  int awardIndex() const;
  static int slotOf(const AwardModel& award);
  // The price of the next draw: free while no draw is counted, else the
  // price list at times - 1, its last entry serving every further draw;
  // nothing when record 0 of "festivalLottery" has no prices.
  std::optional<int> goldLotteryCost() const;

  // The bonus rows by threshold, ascending (at most 32; rows beyond are
  // dropped with a trace line), with their flags as of the last update.
  const std::vector<ExtAward>& extAwards() const { return mExtAwards; }
  int maxTimes() const { return mExtAwards.empty() ? 0 : mExtAwards.back().times; }
  void updateExtAwards();

 private:
  void buildExtAwards();

  PendingAward mPending;
  std::vector<ExtAward> mExtAwards;
  bool mBuilt = false;
};

}  // namespace quorvel::model
