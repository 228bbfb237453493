#pragma once
// The one flow every fight of the game passes through, whoever starts it:
// the campaign and tower challenges from the pre-battle screen's go button
// (action points, a ten-second resend guard, once per press), every pushed
// fight result played on the battle scene under its head-up view with the
// duels and the dialogue bridged, then the prize wheel or the result screen
// with its claim, and the way back to the screens the fight was started
// from. It also runs the campaign screen, the stage screen and the sweep.
//
// Two fights never meet: a result that arrives while one is being played or
// shown waits until the way back is done. A fight that cannot be played (a
// side without army) goes straight to its end screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/BattleStage.h"
#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/utils/TextureHold.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Subscription.h"
#include "xp/data.pb.h"

namespace quorvel::model {
class BattleItemModel;
class BattleModel;
class FightResultModel;
class JunZhuModel;
}  // namespace quorvel::model
namespace quorvel::scenes {
class BattleSceneStage;
}
namespace quorvel::view {
class ZhanDouXinXiView;
}
namespace quorvel::view::campaign {
class ZhanYiView;
class ZhanYiGuanQiaView;
class ZhanYiSaoDangView;
}  // namespace quorvel::view::campaign

namespace quorvel::controller {

class BattleController : public Controller, public battle::BattleFlow {
 public:
  static constexpr int64_t ChallengeGuardMs = 10000;
  static constexpr double AutoBossCloseSeconds = 3;
  static constexpr double WheelResultSeconds = 1;

  explicit BattleController(std::string name = "Battle");
  ~BattleController() override;

  // ---- the fight flow
  void onDataFightResult(const ::xp::data::FightResult& message);
  // The fight being played or shown; null between fights.
  model::FightResultModel* fightResult() const;
  void showBattleScene();
  void closeBattleScene();
  // The pre-battle screen's go button.
  void cb_onZhanDouXinXiBtnChuZhan();
  // Whether a challenge at this server time would pass the guard.
  bool guardPasses(int64_t serverTimeMs) const;
  // The wheel's slot for the held fight: the first entry of the enemy's
  // "gold" list equal to the gold won; -1 for none.
  int wheelSlot();

  // ---- the flow the player calls
  void onBattleRound(int round, battle::Done onEnd) override;
  void showBattlePKView(const nlohmann::json& duelBegin) override;
  void onBattlePKRush(battle::Done onEnd) override;
  void onBattlePKSkill(int side, int skill, double hurt, battle::Done onEnd) override;
  void onBattlePKKO(int side, double hurt, battle::Done onEnd) override;
  void onBattleResult(int winside, battle::Done onEnd) override;
  void closeBattlePKView() override;
  void showKaiChangDongHuaView(battle::Done onEnd) override;

  // ---- end screens
  void showZhanDouShengLiView();
  void showChouJiangJiangLiGuanView(int target);
  void showZhanyiTiaoGuoView();

  // ---- pre-battle screen
  void showZhanDouXinXiView(int fightType);
  int currentFightType() const { return mState->fightType; }

  // ---- campaign, stages, sweep
  void showZhanYiView();
  view::campaign::ZhanYiView* zhanYiView() const;
  void showZhanYiGuanQiaView();
  void showZhanYiSaoDangView();
  bool cleanOutBattle();
  int currentTargetBattle() const { return mState->targetBattle; }
  int currentTargetChapter() const { return mState->targetChapter; }
  void setCurrentTarget(int battle, int chapter) {
    mState->targetBattle = battle;
    mState->targetChapter = chapter;
  }
  bool sweeping() const { return mState->cleanOutTimes > 0 || mState->cleaningBattle != 0; }
  int cleanOutTimesLeft() const { return mState->cleanOutTimes; }

 protected:
  void initEventWatcher() override;
  void disposeEventWatcher() override;

 private:
  struct Held;
  void updateFightResult(const ::xp::data::FightResult& message);
  bool ownSideIsLord(const model::FightResultModel& fight) const;
  void startPlayback();
  void battleEnded();
  void endScreens();
  void cb_onZhanDouShengLi();
  void fillZhanDouShengLiView();
  void playNextHeld();
  void onModelChange(platform::display::Event& event);

  void onBtnChuZhan_PVEBattle();
  void onBtnChuZhan_PVEBarrier();
  void onBtnChuZhan_PVEFamous();
  void notEnoughActionPoint();
  void updateZhanDouXinXiView(view::ZhanDouXinXiView& v);
  void updateZhanDouXinXiView2();
  void fillEnemy(view::ZhanDouXinXiView& v, const utils::Value& armyUnits, bool famous);
  const utils::Value* targetArmyUnits(int fightType) const;

  void updateZhanYiView(const utils::Value::Record* data);
  void udpateZhanYiView2(std::shared_ptr<model::BattleItemModel> item);
  void updateZhanYiGuanQiaView(std::shared_ptr<model::BattleItemModel> item);
  void updateZhanYiGuanQiaView2();
  void cb_onBtnGuanQia(int index);
  void onBtnSaodang();
  void onBtnBuBing();

  void updateZhanYiSaoDangView(bool withResult);
  void updateZhanYiSaoDangView2();
  void onDataBattleCleanOutResult(const ::xp::data::BattleCleanOutResult& m);
  void cb_onSaoDongBtnSaoDang();
  void endCleanOut();

  std::shared_ptr<model::BattleModel> battles() const;
  std::shared_ptr<model::JunZhuModel> lord() const;
  int64_t serverTime() const;
  void showBox(const std::string& textKey, std::function<void()> onOk, int style);

  struct State {
    int fightType = 0;
    std::optional<int64_t> battleReqTime;
    int targetBattle = 0;
    int targetChapter = 0;
    std::shared_ptr<model::BattleItemModel> reOpenZhanYiBattle;
    bool reOpenGuoGuanZhanJiang = false;
    // From a fight's arrival to its way back.
    bool inFight = false;
    std::vector<::xp::data::FightResult> held;
    int totalCleanOutTimes = 0, cleanOutTimes = 0, cleaningBattle = 0, cleaningIndex = -1;
    platform::runtime::Subscription nextCleanOut, wheelResult, autoBossClose;
    utils::TextureHold zhanYiTextures, xinXiTextures;
  };
  PerSession<State> mState{this};
  CostlyRequest mChallengeBattle{this, "campaign challenge"};
  CostlyRequest mChallengeBarrier{this, "tower challenge"};
  // Its answer, the sweep turn's result, answers nothing else.
  CostlyRequest mCleanOut{this, "sweep turn"};
  std::unique_ptr<scenes::BattleSceneStage> mStage;
  // The fight's listeners on the player, gone with the fight or a restart.
  platform::runtime::Scope mPlaying;
};

}  // namespace quorvel::controller
