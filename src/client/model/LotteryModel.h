#pragma once
// The activity wheel as the server last pushed it: the free draws left, the
// draws made for the 10-draw bonus, the bonuses taken and the drawn award.
#include <memory>
#include <optional>
#include <string>

#include "client/model/AwardModel.h"
#include "client/model/Model.h"
#include "client/model/PendingAward.h"

namespace quorvel::model {

class LotteryModel : public Model {
 public:
  static constexpr int SlotCount = 8;
  static constexpr int ExtAwardStep = 10;
  static constexpr Key<int> LeftTimes{"leftTimes"};
  static constexpr Key<int> TotalTimes{"totalTimes"};
  static constexpr Key<int> ExtAwardFlags{"extAwardFlags"};

  explicit LotteryModel(std::string name = "Lottery") : Model(std::move(name)) {}
  void reset() override;

  int leftTimes() const { return get(LeftTimes); }
  int totalTimes() const { return get(TotalTimes); }
  int extAwardFlags() const { return get(ExtAwardFlags); }

  std::shared_ptr<AwardModel> awardModel() const { return mPending.of(*this); }
  bool awardClearedBy(const Value::Record& update) const {
    return mPending.clearedBy(*this, update);
  }
  // The slot of the pending award: 0 iron, 1 food, 2 money, 3 gold, 4 action
  // points, 5 general, 6 equipment, 7 gem; -1 for none or another kind.
  int awardIndex() const;
  static int slotOf(const AwardModel& award);
  // The gold price of a draw at the lord's reputation level; nothing when
  // "lottery" has no record for it.
  static std::optional<int> goldLotteryCost(int reputationLevel);
  // The next bonus: the significant bits of the flags, plus 1.
  int currentExtAwardIndex() const;
  static int extAwardIndexOf(int flags);

 private:
  PendingAward mPending;
};

}  // namespace quorvel::model
