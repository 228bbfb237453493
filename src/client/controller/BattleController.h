#pragma once
// The fight flow, in its least form until the campaign comes: a pushed fight
// result is played on the battle scene with the head-up view, the duels in
// their view, and the city comes back at its end. An enemy without armies
// is not played ("EnemyNoArmy"). The result screen, the prize wheel and the
// dialogue are not built yet: they are traced and let the fight go on.
#include <memory>
#include <string>

#include "client/battle/BattleStage.h"
#include "client/controller/Controller.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Subscription.h"

namespace xp::data {
class FightResult;
}
namespace quorvel::model {
class FightResultModel;
}
namespace quorvel::scenes {
class BattleSceneStage;
}

namespace quorvel::controller {

class HuoDongController;

class BattleController : public Controller, public battle::BattleFlow {
 public:
  explicit BattleController(std::string name = "Battle");
  ~BattleController() override;

  void onDataFightResult(const ::xp::data::FightResult& message);
  // The fight being played; null between fights.
  model::FightResultModel* fightResult() const { return mState->fight.get(); }
  // The pre-fight screen; traced until the campaign comes.
  void showZhanDouXinXiView(int fightType);
  static constexpr int64_t AutoResultMs = 3000;

  // The flow the player calls.
  void onBattleRound(int round, battle::Done onEnd) override;
  void showBattlePKView(const nlohmann::json& duelBegin) override;
  void onBattlePKRush(battle::Done onEnd) override;
  void onBattlePKSkill(int side, int skill, double hurt, battle::Done onEnd) override;
  void onBattlePKKO(int side, double hurt, battle::Done onEnd) override;
  void onBattleResult(int winside, battle::Done onEnd) override;
  void closeBattlePKView() override;
  void showKaiChangDongHuaView(battle::Done onEnd) override;

 protected:
  void initEventWatcher() override;

 private:
  void showBattleScene();
  void startPlayback();
  void battleEnded();
  // The event screens come back, then the arena's.
  void handOversAfterBattle();
  std::shared_ptr<HuoDongController> eventController() const;

  struct State {
    std::shared_ptr<model::FightResultModel> fight;
    platform::runtime::Subscription autoEnd;
  };
  PerSession<State> mState{this};
  std::unique_ptr<scenes::BattleSceneStage> mStage;
  // The fight's listeners on the player, gone with the fight or a restart.
  platform::runtime::Scope mPlaying;
};

}  // namespace quorvel::controller
