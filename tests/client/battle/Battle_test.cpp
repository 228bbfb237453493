// The battle player's stop, alone and as the first step of a restart.
#include "client/battle/Battle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/controller/StartedGame.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/scenes/BattleScene.h"
#include "client/scenes/SceneManager.h"
#include "client/utils/AssetsManager.h"
#include "client/view/RestartViews.h"

namespace quorvel {
namespace {

using battle::Battle;

TEST(Battle, OneForTheRunAndItsStopDoesNothingWithNoScriptLoaded) {
  Battle& battle = Battle::instance();
  EXPECT_EQ(&battle, &Battle::instance());
  EXPECT_FALSE(battle.playback());
  battle.stopBattle();
  battle.stopBattle();
  EXPECT_FALSE(battle.playback());
}

struct RecordedViews : view::RestartViews {
  explicit RecordedViews(std::vector<std::string>& log) : steps(log) {}
  void forceCloseAllThenShowLogin() override { steps.push_back("views"); }
  std::vector<std::string>& steps;
};

struct RestartInBattleTest : testing::StartedGame {};

// A restart during a fight, with no script loaded: the stop lets the rest
// run, and the battle scene is closed, disposed and gives its textures back.
TEST_F(RestartInBattleTest, RestartDuringAFightStillRunsEveryStepInOrder) {
  auto* scenes = game->sceneManager();
  auto shown = scenes->showScene(Constants::SceneID_Battle);
  advance(2000);
  auto battleScene = std::dynamic_pointer_cast<scenes::BattleScene>(shown);
  ASSERT_TRUE(battleScene);
  ASSERT_TRUE(battleScene->isShow());
  const auto* ground = game->assetsManager()->textureInfo("battle");
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->ref, 1);
  game->modelManager()->systemModel()->setHasEnterGame(true);

  std::vector<std::string> steps;
  RecordedViews views(steps);
  game->context().closeSession = [&] {
    // The models are reset before the session closes.
    const bool reset = !game->modelManager()->systemModel()->hasEnterGame();
    steps.push_back(reset ? "session" : "session before the models' reset");
  };
  auto system = game->controllerManager()->systemController();
  system->setRestartViews(&views);

  system->restart();
  EXPECT_EQ(steps, (std::vector<std::string>{"session", "views"}));
  advance(2000);
  EXPECT_EQ(scenes->currentScene(), nullptr);
  EXPECT_TRUE(battleScene->disposed());
  EXPECT_EQ(ground->ref, 0);
  EXPECT_FALSE(Battle::instance().playback());
}

}  // namespace
}  // namespace quorvel
