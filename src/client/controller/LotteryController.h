#pragma once
// The wheels: the activity wheel and the festival wheel, their draws (free,
// or for gold after a box naming the price), their state messages, the
// turning of the wheel to the drawn award and the reveal that claims it.
//
// One draw of each wheel in flight until its state message, and one claim:
// the server charges a draw it gets twice. The reveal shows and claims the
// award of the wheel that turned, whichever screens are open.
#include <memory>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/military/Boxes.h"

namespace xp::data {
class Lottery;
class FestivalLottery;
}  // namespace xp::data
namespace quorvel::model {
class AwardModel;
class LotteryModel;
class FestivalLotteryModel;
}  // namespace quorvel::model

namespace quorvel::controller {

class LotteryController : public Controller {
 public:
  enum class WheelKind { None, Activity, Festival };
  static const std::vector<std::string>& lotteryItemIcons();

  explicit LotteryController(std::string name = "Lottery");
  ~LotteryController() override;

  void setBoxes(military::Boxes boxes) { mBoxes = std::move(boxes); }

  void showChouJiangView();
  void showJieRiChouJiangView();
  // The reveal of the wheel's award.
  void showChouJiangHuoDeView(WheelKind wheel);

  void lottery();
  void festivalLottery();
  void updateLottery(const ::xp::data::Lottery& message);
  void updateFestivalLottery(const ::xp::data::FestivalLottery& message);
  void cb_onBtnLingQu();
  void cb_onBtnWanCheng();
  void cb_onFLotteryBtnLingQu(int threshold);
  // How many claim effects have played (a claimed award greeted).
  int claimEffects() const { return mState->claimEffects; }
  WheelKind revealing() const { return mState->revealing; }

 protected:
  void initEventWatcher() override;

 private:
  std::shared_ptr<model::LotteryModel> lotteryModel() const;
  std::shared_ptr<model::FestivalLotteryModel> festivalModel() const;
  int gold() const;
  std::string text(const char* key) const;
  void onModelChange(const utils::Value& data);
  void updateChouJiangView(const utils::Value* data);
  void updateJieRiChouJiangView(const utils::Value* data);
  void updateChouJiangHuoDeView();
  void playClaimEffect();
  std::shared_ptr<model::AwardModel> pendingOf(WheelKind wheel) const;
  void paidDraw(int price, std::function<void()> send);

  struct State {
    WheelKind revealing = WheelKind::None;
    bool iconsHeld = false;
    int claimEffects = 0;
  };
  PerSession<State> mState{this};
  military::Boxes mBoxes;
  CostlyRequest mDraw{this, "activity wheel draw", "xp.data.Lottery"};
  CostlyRequest mClaim{this, "activity wheel claim", "xp.data.Lottery"};
  CostlyRequest mFestivalDraw{this, "festival wheel draw", "xp.data.FestivalLottery"};
  CostlyRequest mFestivalClaim{this, "festival wheel claim", "xp.data.FestivalLottery"};
};

}  // namespace quorvel::controller
