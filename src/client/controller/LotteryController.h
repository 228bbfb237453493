#pragma once
// The wheels: the activity wheel and the festival wheel, their draws (free,
// or for gold after a box naming the price), their state messages, the
// turning of the wheel to the drawn award and the reveal that claims it.
//
// One draw of each wheel in flight until its state message, and one claim:
// the server charges a draw it gets twice. The reveal shows and claims the
// award of the wheel that turned, whichever screens are open.
//
// The egg smashing: the event screen with its milestones, the smashing
// screen whose third blow sends one smash (a paid smash asked once, at its
// first blow), the award screen that claims, and the ranking.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/military/Boxes.h"
#include "client/utils/TextureHold.h"
#include "client/view/event/JieRiChouJiangItem.h"

namespace xp::data {
class Lottery;
class FestivalLottery;
class SFLottery;
class SFLotteryRank;
class SFLotteryRankPlayer;
}  // namespace xp::data
namespace quorvel::model {
class AwardModel;
class LotteryModel;
class FestivalLotteryModel;
class SFLotteryModel;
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
  // The egg smashing.
  void showZaDanView();
  void showZaDanZaDanView();
  void showZaDanHuoDeView();
  void showZaDanPaiHangView();
  // Sends the smash once the third blow has landed.
  void hitEgg();
  void updateSFLottery(const ::xp::data::SFLottery& message);
  void updateSFLotteryRank(const ::xp::data::SFLotteryRank& message);
  void updateSFLotteryRankPlayer(const ::xp::data::SFLotteryRankPlayer& player);
  void updateZaDanView();
  void updateZaDanZaDanView();
  void updateZaDanHuoDeView();
  void updateZaDanPaiMingView();
  // The name and picture an award's reveal shows: its last present kind of
  // money, food, iron, gold, action points, a general, an item.
  static std::pair<std::string, std::string> awardEntry(const model::AwardModel& award);
  static int itemIconOf(int tid);
  bool isWaitSFLotteryResult() const { return mState->isWaitSFLotteryResult; }

  // How many claim effects have played (a claimed award greeted).
  int claimEffects() const { return mState->claimEffects; }
  WheelKind revealing() const { return mState->revealing; }

 protected:
  void initEventWatcher() override;

 private:
  std::shared_ptr<model::LotteryModel> lotteryModel() const;
  std::shared_ptr<model::FestivalLotteryModel> festivalModel() const;
  int gold() const;
  void onModelChange(const utils::Value& data);
  void updateChouJiangView(const utils::Value* data);
  void updateJieRiChouJiangView(const utils::Value* data);
  void updateChouJiangHuoDeView();
  void playClaimEffect();
  CostlyRequest::Answer drawAnswer() const;
  CostlyRequest::Answer festivalDrawAnswer() const;
  CostlyRequest::Answer extClaimAnswer() const;
  CostlyRequest::Answer festivalExtClaimAnswer() const;
  template <typename M>
  static CostlyRequest::Answer awardClaimAnswer();
  std::shared_ptr<model::AwardModel> pendingOf(WheelKind wheel) const;
  void paidDraw(int price, std::function<void()> send);
  std::vector<view::event::JieRiChouJiangBonus> bonusRows(
      const model::FestivalLotteryModel& model) const;
  std::shared_ptr<model::SFLotteryModel> eggModel() const;
  void routeEggChange();
  void cb_onBtnDan();
  void cb_onZaDanBtnLingQu(int index);
  void cb_onZaDanBtnWanCheng();
  void cb_onPaiHangBtnLingQu();
  void closeEggScreens();

  struct State {
    WheelKind revealing = WheelKind::None;
    // The prize icons, held while the activity wheel shows.
    utils::TextureHold icons;
    int claimEffects = 0;
    // A smash sent and its award not yet come.
    bool isWaitSFLotteryResult = false;
  };
  PerSession<State> mState{this};
  military::Boxes mBoxes;
  CostlyRequest mDraw{this, "activity wheel draw"};
  CostlyRequest mClaim{this, "activity wheel claim"};
  CostlyRequest mFestivalDraw{this, "festival wheel draw"};
  CostlyRequest mFestivalClaim{this, "festival wheel claim"};
  CostlyRequest mSmash{this, "egg smash"};
  CostlyRequest mEggClaim{this, "egg award claim"};
};

}  // namespace quorvel::controller
