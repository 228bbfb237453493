// The battlefield on the sample pack: made anew for id 3, never dragged,
// built on one of the two battle maps with the map's size, the fight music
// on, and its ground textures held exactly while it lives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/controller/StartedGame.h"
#include "client/objects/Army.h"
#include "client/scenes/BattleScene.h"
#include "client/scenes/SceneManager.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/Random.h"
#include "client/utils/tmx/TMXTileMap.h"

namespace quorvel {
namespace {

using scenes::BattleScene;
using scenes::Scene;

struct BattleSceneTest : testing::StartedGame {
  ~BattleSceneTest() override { utils::Random::unseed(); }
  // Seeds the random numbers so that their first draw below `bound` is `value`.
  static void seedFirstDraw(uint32_t value, uint32_t bound) {
    for (uint64_t seed = 1;; ++seed) {
      utils::Random::seed(seed);
      if (utils::Random::uniform(bound) != value) continue;
      utils::Random::seed(seed);
      return;
    }
  }
  int held(const std::string& name = "battle") const {
    const auto* info = game->assetsManager()->textureInfo(name);
    return info ? info->ref : -1;
  }
  // A picture of the "battle" sheet and a tile of each map's ground.
  bool groundLoaded() const { return Game::assets()->getTexture("zhan2") != nullptr; }
  bool tileLoaded(const std::string& sheet) const {
    return Game::assets()->getTexture(sheet + "_00") != nullptr;
  }
  std::shared_ptr<BattleScene> makeBattle() {
    return std::dynamic_pointer_cast<BattleScene>(
        Scene::createScene(Constants::SceneID_Battle, game->sceneManager()));
  }
};

TEST_F(BattleSceneTest, IsMadeAnewForEachFightAndNeverDragged) {
  auto first = makeBattle();
  auto second = makeBattle();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->id(), 3);
  EXPECT_FALSE(first->touchable);
  EXPECT_TRUE(first->audoDispose());
}

// Each draw of the map takes its map, its size and its ground; the draw is
// between exactly the two maps, so either can come out. A fight whose script
// needs no textures of its own loads the four fixed textures and the map's
// two, holds each once while the scene lives and gives them back when it goes.
TEST_F(BattleSceneTest, BuildsOnTheDrawnMapWithItsSizeAndGivesTheTexturesBack) {
  struct Case {
    uint32_t draw;
    const char* map;
    double width, height;
    const char *ground, *otherGround;
  };
  const Case cases[] = {{0, "battle", 1536, 768, "battle_bg1", "battle_bg2"},
                        {1, "battle2", 1280, 1024, "battle_bg2", "battle_bg1"}};
  const std::vector<std::string> fixed = {"battle", "generalAttack01", "generalAttack02",
                                          "generalAttack03"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    seedFirstDraw(c.draw, 2);
    // The city's music plays before each fight.
    game->soundManager()->playNormalBackgroundMusic();
    advance(500);
    const size_t musicBefore = played("music_fight");
    auto battle = makeBattle();
    ASSERT_TRUE(battle);
    EXPECT_EQ(held(), 0);
    EXPECT_FALSE(groundLoaded());

    int done = 0;
    battle->createScene([&] { ++done; });
    std::vector<std::string> list = fixed;
    list.insert(list.end(), {c.ground, "battle_bg1_2"});
    EXPECT_EQ(battle->preloadList(), list);
    advance(1000);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(battle->tileMapName(), c.map);
    for (const auto& name : list) EXPECT_EQ(held(name), 1) << name;
    EXPECT_EQ(held(c.otherGround), 0);
    EXPECT_TRUE(tileLoaded(c.ground));
    EXPECT_TRUE(tileLoaded("battle_bg1_2"));
    EXPECT_FALSE(tileLoaded(c.otherGround));
    EXPECT_EQ(battle->sceneWidth(), c.width);
    EXPECT_EQ(battle->sceneHeight(), c.height);
    EXPECT_EQ(battle->x, 0);
    EXPECT_EQ(battle->y, 0);
    const platform::display::Rect port{0, 0, 1280, 720};
    EXPECT_EQ(battle->viewPort().x, port.x);
    EXPECT_EQ(battle->viewPort().y, port.y);
    EXPECT_EQ(battle->viewPort().width, port.width);
    EXPECT_EQ(battle->viewPort().height, port.height);
    ASSERT_TRUE(battle->tileMap());
    EXPECT_TRUE(battle->tileMap()->isReady());
    EXPECT_GT(battle->tileMap()->tilesShown(), 0u);
    EXPECT_EQ(played("music_fight"), musicBefore + 1);
    EXPECT_EQ(game->soundManager()->currentMusicName(), "music_fight");
    EXPECT_EQ(held(), 1);
    EXPECT_TRUE(groundLoaded());

    battle->dispose();
    for (const auto& name : list) EXPECT_EQ(held(name), 0) << name;
    EXPECT_FALSE(groundLoaded());
    EXPECT_FALSE(tileLoaded(c.ground));
    advance(1000);
    EXPECT_EQ(done, 1);
  }
  EXPECT_FALSE(traces.contains("battle: no tile map"));
  EXPECT_FALSE(traces.contains("tmx: no texture")) << "the maps' tiles come from their ground";
  EXPECT_FALSE(traces.contains("load texture failed"));
}

// Two fights' scenes alive at once (the old one fading out) hold the
// textures twice; the ground stays until the last lets go.
TEST_F(BattleSceneTest, TexturesStayWhileAnyBattleSceneHoldsThem) {
  auto first = makeBattle();
  auto second = makeBattle();
  first->createScene(nullptr);
  second->createScene(nullptr);
  advance(1000);
  EXPECT_EQ(held(), 2);
  first->dispose();
  EXPECT_EQ(held(), 1);
  EXPECT_TRUE(groundLoaded());
  second->dispose();
  EXPECT_EQ(held(), 0);
  EXPECT_FALSE(groundLoaded());
}

// Disposed while its textures still load: nothing is built or called back,
// and the textures are given back when they arrive.
TEST_F(BattleSceneTest, DisposedBeforeItsTexturesArriveGivesThemBack) {
  auto battle = makeBattle();
  int done = 0;
  battle->createScene([&] { ++done; });
  battle->dispose();
  advance(1000);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(battle->tileMap());
  EXPECT_EQ(held(), 0);
  EXPECT_FALSE(groundLoaded());
}

// The stage of a fight: blocks on their cells over the map, numbers above
// them, a shake that comes back to 0, the fight's textures held with the
// battlefield's, after its own.
TEST_F(BattleSceneTest, BlocksStandOnTheirCellsNumbersAboveAndTheShakeComesBack) {
  auto battle = makeBattle();
  battle->setFightTextures({"sample_ani"});
  battle->createScene(nullptr);
  EXPECT_EQ(battle->preloadList().back(), "sample_ani");
  advance(1000);
  auto army = std::make_shared<objects::Army>();
  army->reset(0, 1, 3, 1);
  army->visible = false;
  battle->addArmy(army, 2, 1);
  EXPECT_EQ(army->parent(), battle->bottomLayer().get());
  EXPECT_TRUE(army->visible);
  EXPECT_DOUBLE_EQ(army->x, 420 + 100);
  EXPECT_DOUBLE_EQ(army->y, 0 + 290);
  auto number = std::make_shared<platform::display::Sprite>();
  battle->addPopNum(number);
  EXPECT_GT(battle->getChildIndex(battle->topLayer().get()),
            battle->getChildIndex(battle->bottomLayer().get()));
  const auto* head = game->assetsManager()->textureInfo("sample_ani");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->ref, 1);
  battle->shake();
  advance(60);
  EXPECT_NE(battle->y, 0);
  advance(200);
  EXPECT_EQ(battle->y, 0);
  battle->dispose();
  EXPECT_EQ(head->ref, 0) << "the fight's textures go back with the battlefield's";
}

}  // namespace
}  // namespace quorvel
