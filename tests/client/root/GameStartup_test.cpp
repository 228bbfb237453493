#include <gtest/gtest.h>

#include <string>

#include "client/Game.h"
#include "client/Quorvel.h"
#include "client/controller/ControllerManager.h"
#include "client/model/ModelManager.h"
#include "client/net/XNet.h"
#include "client/scenes/SceneManager.h"
#include "client/utils/pool/ObjectPool.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/DataTable.h"
#include "client/utils/TextTable.h"
#include "platform/runtime/Trace.h"

using platform::runtime::ManualClock;
using platform::runtime::Runtime;
using quorvel::Game;
using quorvel::Quorvel;

// The whole start-up road on the sample pack, headless on the manual clock:
// update gate, splash, the start-up list behind the loading picture, init.
TEST(GameStartup, LoadsTheStartupListThenCreatesWhatTheRootOwns) {
  platform::runtime::TraceCapture traces;
  Runtime runtime(std::make_shared<ManualClock>());
  Quorvel app(runtime, nullptr, std::string(QV_BINARY_DIR) + "/assets");

  double lastProgress = -1;
  bool loadingShown = false;
  for (int ms = 0; ms < 20000 && !traces.contains("game: ready"); ms += 16) {
    runtime.advance(16);
    if (auto* game = Game::instance(); game && Game::assets()) {
      lastProgress = Game::assets()->progressValue();
      loadingShown = loadingShown || game->layerLoading()->numChildren() > 0;
    }
  }
  ASSERT_TRUE(traces.contains("game: ready"));
  Game* game = Game::instance();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(loadingShown);
  EXPECT_DOUBLE_EQ(lastProgress, 1);
  EXPECT_EQ(game->layerLoading()->numChildren(), 0);  // taken down before progress 1

  ASSERT_NE(game->textTable(), nullptr);
  EXPECT_EQ(game->textTable()->getText("day"), "天");
  ASSERT_NE(game->dataTable(), nullptr);
  EXPECT_TRUE(game->dataTable()->hasTable("effectAudio"));
  ASSERT_NE(game->session(), nullptr);
  EXPECT_NE(game->sessionMessages(), nullptr);
  EXPECT_NE(game->modelManager(), nullptr);
  EXPECT_NE(game->controllerManager(), nullptr);
  EXPECT_NE(game->soundManager(), nullptr);
  ASSERT_NE(game->sceneManager(), nullptr);
  EXPECT_EQ(game->sceneManager()->parent(), game->layerMap().get());
  EXPECT_NE(quorvel::utils::pool::ObjectPool::tweenPool(), nullptr);
  // The descriptors moved to the on-demand store; the tables' sources are gone.
  EXPECT_TRUE(game->assetsManager()->existTexture("bg_placeholder"));
  EXPECT_EQ(Game::assets()->getXML("textureinfo"), nullptr);
  EXPECT_EQ(Game::assets()->getXML("texts"), nullptr);
  EXPECT_FALSE(traces.contains("missing"));
}
