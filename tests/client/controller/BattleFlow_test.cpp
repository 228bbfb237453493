// The fight flow in the started client: a pushed fight plays on the battle
// scene under its head-up view, ends on its result screen and gives the city
// back; an enemy without armies is told and not played; a second fight while
// one plays waits for the first to end; a restart drops the fight.
#include <gtest/gtest.h>

#include <google/protobuf/text_format.h>

#include "client/controller/BattleController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/StartedGame.h"
#include "client/controller/SystemController.h"
#include "client/model/battle/FightResultModel.h"
#include "client/scenes/BattleScene.h"
#include "client/scenes/SceneManager.h"
#include "client/view/ViewManager.h"
#include "client/view/battle/BattleHeadView.h"
#include "client/view/battle/ZhanDouShengLiView.h"
#include "xp/data.pb.h"

namespace quorvel {
namespace {

struct BattleFlowTest : testing::StartedGame {
  controller::BattleController& battle() { return *game->controllerManager()->battleController(); }
  bool inStage(const std::string& key) { return game->viewManager()->isViewInStage(key); }
  ::xp::data::FightResult fight(const std::string& extra = "") {
    ::xp::data::FightResult m;
    google::protobuf::TextFormat::Parser parser;
    parser.AllowPartialMessage(true);
    EXPECT_TRUE(parser.ParseFromString(R"(
      winner: 1 p1Leader: 10001 p1LeaderLv: 5 p2Leader: 10002 p2LeaderLv: 4
      p1Fighters { index: 0 general: 10001 army: 1 armyNum: 100 }
      p2Fighters { index: 0 general: 10002 army: 1 armyNum: 80 }
      rounds { p1ArmyActions { index: 0 attack: 1 } p2ArmyActions { index: 0 hurt: 80 } })" +
                                           extra,
                                       &m));
    return m;
  }
  bool battleShown() {
    return std::dynamic_pointer_cast<scenes::BattleScene>(game->sceneManager()->currentScene()) !=
           nullptr;
  }
};

TEST_F(BattleFlowTest, APushedFightPlaysUnderItsHeadViewAndTheCityComesBack) {
  battle().onDataFightResult(fight());
  advance(3000);
  ASSERT_TRUE(battleShown());
  auto* head =
      dynamic_cast<view::BattleHeadView*>(game->viewManager()->getInStageView("BattleHead").get());
  ASSERT_TRUE(head);
  EXPECT_EQ(head->mLabelName1->text(), "关羽");
  EXPECT_EQ(head->mLabelBlood2->text(), "80");
  // A second fight while this one plays waits until the first has ended.
  battle().onDataFightResult(fight());
  EXPECT_TRUE(traces.contains("a fight result while a fight plays; held until it ends"));
  for (int played = 0; played < 2; ++played) {
    advance(20000);
    auto* result = dynamic_cast<view::ZhanDouShengLiView*>(
        game->viewManager()->getInStageView("ZhanDouShengLi").get());
    ASSERT_TRUE(result) << "fight " << played << " ends on its result screen";
    result->onZhanDouShengLi();
    advance(3000);
  }
  EXPECT_FALSE(inStage("BattleHead"));
  EXPECT_FALSE(battleShown());
  EXPECT_EQ(battle().fightResult(), nullptr);
  EXPECT_TRUE(inStage("MainHead")) << "the city's overlay is back";
}

TEST_F(BattleFlowTest, AnEnemyWithoutArmiesIsToldAndNotPlayed) {
  auto m = fight();
  m.set_p2leader(0);
  battle().onDataFightResult(m);
  advance(1000);
  EXPECT_TRUE(inStage("TiShi"));
  EXPECT_FALSE(battleShown());
  EXPECT_EQ(battle().fightResult(), nullptr);
}

TEST_F(BattleFlowTest, ARestartDropsTheFight) {
  battle().onDataFightResult(fight());
  advance(3000);
  ASSERT_TRUE(battleShown());
  game->controllerManager()->systemController()->restart();
  advance(20000);
  EXPECT_EQ(battle().fightResult(), nullptr);
  EXPECT_FALSE(inStage("BattleHead"));
  EXPECT_FALSE(inStage("MainHead")) << "nothing of the fight brings the city back over the login";
}

}  // namespace
}  // namespace quorvel
