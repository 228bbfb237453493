#pragma once
// The timed events: the activity hub with its four gates, the world boss
// (its state, the attacks by hand and the automatic ones, the cooldown
// clear, the replenishing) and the famous-generals challenge; and the two
// hand-overs the fight flow calls around every playback.
//
// Spending goes out once per press: one boss attack in flight until the
// next boss state, one purchase, refresh or challenge of the famous generals
// until the next famous state. Automatic mode attacks only while the boss
// screen is held, at most one try pending; only the fight results of its own
// attacks skip their playback. Nothing of it outlives a restart.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/military/Boxes.h"
#include "client/utils/TextureHold.h"
#include "platform/runtime/Subscription.h"

namespace xp::data {
class Boss;
class Famous;
}  // namespace xp::data
namespace quorvel::model {
class BossModel;
class FamousModel;
}  // namespace quorvel::model

namespace quorvel::controller {

class HuoDongController : public Controller {
 public:
  static constexpr int TileArena = 0, TileRob = 1, TileFamous = 2, TileBoss = 3;
  static constexpr int64_t FamousRefreshDelayMs = 100;
  static constexpr int FightTypeFamous = 4;

  explicit HuoDongController(std::string name = "HuoDong");
  ~HuoDongController() override;

  void setBoxes(military::Boxes boxes) { mBoxes = std::move(boxes); }

  // ---- the hub ----
  void showHuoDongView();
  void cb_onBtnHuoDongJinRu();

  // ---- the world boss ----
  void showTaoFaDongZhuoView();
  void updateBoss(const ::xp::data::Boss& message);
  void attackBoss(bool isDouble);
  void onBossClearCD();
  void autoAllocArmy();
  void askAutoMode();
  // True while the fight result of an automatic attack is awaited or shown:
  // that result is not played.
  bool isAutoAttackBoss() const;
  bool autoModeOn() const { return mState->autoMode; }
  bool needReopenBossView() const { return mState->needReopenBossView; }

  // ---- the famous generals ----
  void showMingJiangZhuanView();
  void updateFamous(const ::xp::data::Famous& message);
  int currFamous() const { return mState->currFamous; }
  int currFamousIndex() const { return mState->currFamousIndex; }
  void challengeFamous();
  void onBtnFamousChallenge(int slot);
  void onBtnFamousAddTimes();
  void onBtnFamousRefresh();
  // The head textures the famous screen holds now.
  const std::vector<std::string>& famousHeads() const { return mState->heads.names(); }

  // ---- around a playback ----
  void hideViewsForBattleStart();
  void showViewsForBattleEnd();

 protected:
  void initEventWatcher() override;

 private:
  std::shared_ptr<model::BossModel> boss() const;
  std::shared_ptr<model::FamousModel> famous() const;
  int64_t serverTime() const;
  int64_t gold() const;
  void onModelChange(const utils::Value& data);
  // What the events reach of the arena, raids, armies, city and fights.
  template <typename C>
  std::shared_ptr<C> controller(const char* key);
  int arenaRank() const;
  bool robActive() const;
  void showArena();
  void enterRob();
  void showRob();
  int allocArmyShortType();
  int buildingLevel(int building) const;
  void showBarracks(int building);
  void showFormation();
  void showPreFight(int fightType);

  void updateHuoDongView();
  void updateTaoFaDongZhuoView();
  void updateTaoFaDongZhuoView2();
  void tryAutoAttackBoss(int64_t delayMs);
  void autoAttackDue();
  void endAutoMode();
  void closeTaoFaDongZhuoViewForBattle();
  void openTaoFaDongZhuoViewForBattle();

  void updateMingJiangZhuanView();
  void holdFamousHeads();
  void releaseFamousHeads();

  struct State {
    bool autoMode = false;
    bool autoResultExpected = false;
    bool needReopenBossView = false;
    bool needRecoverFamousView = false;
    int currFamous = 0, currFamousIndex = 0;
    utils::TextureHold heads;
    platform::runtime::Subscription autoTry, famousRefresh;
  };
  PerSession<State> mState{this};
  military::Boxes mBoxes;
  CostlyRequest mAttack{this, "boss attack"};
  CostlyRequest mClearCD{this, "boss cooldown clear"};
  CostlyRequest mFamousBuy{this, "famous challenge purchase"};
  CostlyRequest mFamousRefresh{this, "famous refresh"};
  CostlyRequest mFamousChallenge{this, "famous challenge"};
};

}  // namespace quorvel::controller
