#include "client/GameViewHost.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/Constants.h"
#include "client/Game.h"
#include "client/Quorvel.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/ZarnController.h"
#include "client/scenes/Scene.h"
#include "client/scenes/SceneManager.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/AssetsManager.h"
#include "client/view/View.h"
#include "client/view/ViewManager.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"

using platform::runtime::ManualClock;
using platform::runtime::Runtime;
using quorvel::Game;
using quorvel::view::View;

namespace {

// A full-stage panel on an on-demand background, with a close button on a
// skin of the start-up atlas.
constexpr const char* kProbeLayout = R"(<Panel name="Panel_Root" width="1280" height="720"
    backgroundSkin="bg_placeholder">
  <Button name="Btn_Close" x="10" y="10" width="40" height="40" defaultSkin="btn_up"/>
</Panel>)";

class ProbeView : public View {
 public:
  ProbeView() : View("Probe", "gvh_probe") {
    mTransitionIn = TRANSITION_NONE;
    mTransitionOut = TRANSITION_NONE;
  }
};

// A city that builds at once.
class ProbeCity : public quorvel::scenes::Scene {
 public:
  using Scene::Scene;
  void createScene(Callback done) override { done(); }
};

// The client's start-up road on the sample pack, headless on the manual
// clock, up to the ready root; its screens' host is the installed one.
class GameViewHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int ms = 0; ms < 20000 && !traces.contains("game: ready"); ms += 16) runtime.advance(16);
    ASSERT_TRUE(traces.contains("game: ready"));
    game = Game::instance();
    ASSERT_NE(game, nullptr);
    host = View::host();
    ASSERT_NE(dynamic_cast<quorvel::GameViewHost*>(host), nullptr);
    auto doc = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(doc->load_string(kProbeLayout));
    Game::assets()->assets().addXml("gvh_probe", doc);
  }
  void TearDown() override { quorvel::scenes::Scene::releaseMainMapScene(); }
  void advance(int64_t ms) { runtime.advance(ms, 10); }
  int ref(const std::string& name) { return game->assetsManager()->textureInfo(name)->ref; }

  platform::runtime::TraceCapture traces;
  Runtime runtime{std::make_shared<ManualClock>()};
  quorvel::Quorvel app{runtime, nullptr, std::string(QV_BINARY_DIR) + "/assets"};
  Game* game = nullptr;
  quorvel::view::ViewHost* host = nullptr;
};

TEST_F(GameViewHostTest, TheLayersAreTheGameRootsAndAnIndexOutsideThemThrows) {
  for (int i = 0; i < quorvel::Constants::LayerCount; ++i)
    EXPECT_EQ(host->layer(i), game->getLayer(i)) << i;
  EXPECT_EQ(host->mapLayer(), game->layerMap());
  for (int bad : {-1, 9}) {
    try {
      host->layer(bad);
      ADD_FAILURE() << bad;
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(std::string(e.what()), "Out of game layer indies: " + std::to_string(bad));
    }
  }
}

TEST_F(GameViewHostTest, EveryRegisteredLayoutWasConvertedWhenTheManagerWasMade) {
  EXPECT_FALSE(traces.contains("cannot be converted"));
  for (const auto& [key, type] : quorvel::Constants::ViewTypes()) {
    const std::string layout = type.xml.value_or(key);
    EXPECT_EQ(Game::assets()->getXML(layout), nullptr) << key;  // its text dropped
    EXPECT_NO_THROW(host->convertLayout(layout)) << key;        // from the cache
  }
}

// A screen whose layout is not in the pack, or whose layout's root is no
// control, would open empty: the manager's conversion says so as an error
// naming the screen and the layout's file, and converts the rest.
TEST_F(GameViewHostTest, AMissingOrBrokenLayoutIsAnErrorNamingTheScreenAndItsFile) {
  auto texts = std::make_shared<pugi::xml_document>();
  ASSERT_TRUE(texts->load_string(R"(<texts><text key="day" value="天"/></texts>)"));
  Game::assets()->assets().addXml("gvh_broken", texts);
  auto make = [] { return std::make_shared<ProbeView>(); };
  const std::map<std::string, quorvel::view::ViewType> keys = {
      {"Broken", {make, std::string("gvh_broken")}},
      {"Missing", {make, std::string("gvh_missing")}},
      {"Probe", {make, std::string("gvh_probe")}},
  };
  traces.clear();
  quorvel::view::ViewManager manager(keys);
  const std::string pack = std::string(QV_BINARY_DIR) + "/assets/ui/";
  struct Case {
    const char* screen;
    std::string file;
    const char* why;
  } cases[] = {
      {"view Broken", pack + "gvh_broken.xml", "its root <texts> is no control"},
      {"view Missing", pack + "gvh_missing.xml", "missing from the start-up assets"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto& l : traces.lines())
      if (l.find(c.screen) != std::string::npos) line = l;
    EXPECT_EQ(line.rfind("ViewManager: error: ", 0), 0u) << line;
    EXPECT_NE(line.find(c.file), std::string::npos) << line;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
  }
  EXPECT_EQ(traces.count("ViewManager: error"), 2u);
}

TEST_F(GameViewHostTest, LayoutsComeFromTheStartupStoreThroughTheInstalledBuilder) {
  host->convertLayout("gvh_probe");
  EXPECT_EQ(Game::assets()->getXML("gvh_probe"), nullptr);  // converted once, its text dropped
  EXPECT_EQ(host->layoutTextureNames("gvh_probe"),
            (std::vector<std::string>{"bg_placeholder", "btn_up"}));
  auto tree = host->buildLayout("gvh_probe", "Probe");
  auto panel = std::dynamic_pointer_cast<platform::ui::Panel>(tree);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->width(), 1280);
  auto close = std::dynamic_pointer_cast<platform::ui::Button>(panel->getChildByName("Btn_Close"));
  ASSERT_TRUE(close);

  // A missing layout: converting throws, building gives nothing, each traced by name.
  EXPECT_THROW(host->convertLayout("gvh_missing"), std::exception);
  traces.clear();
  EXPECT_EQ(host->buildLayout("gvh_missing", "Missing"), nullptr);
  EXPECT_TRUE(host->layoutTextureNames("gvh_missing").empty());
  EXPECT_EQ(traces.count("gvh_missing"), 2u);
}

TEST_F(GameViewHostTest, AScreensTexturesAreCountedInTheOnDemandStoreWhileItIsOpen) {
  auto view = std::make_shared<ProbeView>();
  view->addPreloadResource("bg_placeholder_dim");
  view->open();
  advance(1000);
  ASSERT_TRUE(view->isOpen());
  EXPECT_EQ(view->parent(), game->layerUI2().get());
  EXPECT_EQ(ref("bg_placeholder"), 1);
  EXPECT_EQ(ref("bg_placeholder_dim"), 1);
  auto panel = std::dynamic_pointer_cast<platform::ui::Panel>(view->control());
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->backgroundSkin());  // its skin was in before the tree was built

  // The button sound goes through the sound manager; pressing makes no error.
  host->playSound("audio_button");
  view->close();
  advance(300);
  EXPECT_EQ(ref("bg_placeholder"), 0);
  EXPECT_EQ(ref("bg_placeholder_dim"), 0);
  EXPECT_FALSE(game->assetsManager()->getTexture("bg_placeholder"));  // unloaded
  EXPECT_TRUE(traces.contains("[AssetsManager] releasing: bg_placeholder"));
}

TEST_F(GameViewHostTest, TheFloatingButtonIsAskedForOnlyWhileTheCityIsTheScene) {
  auto zarn = game->controllerManager()->zarnController();
  ASSERT_TRUE(zarn);
  zarn->initSDK(nullptr);
  advance(20);
  ASSERT_TRUE(zarn->isFloatBtnShow());
  // Start-up hands over to the login flow, whose full-stage prologue would
  // cover the city: it goes first.
  for (int ms = 0; ms < 20000 && !traces.contains("hand-over"); ms += 16) advance(16);
  advance(1000);
  game->viewManager()->batchCloseView(quorvel::Constants::ViewBatchClose_FORCE);
  advance(1000);
  zarn->hideFlotButton();

  // No scene yet: a closing leaves the button as it is.
  host->updateFloatingButton(false);
  EXPECT_FALSE(zarn->isFloatBtnShow());

  quorvel::scenes::Scene::setSceneClass(quorvel::Constants::SceneID_Base, [](int id, auto* m) {
    return std::make_shared<ProbeCity>(id, m);
  });
  game->sceneManager()->loadScene(quorvel::Constants::SceneID_Base);
  ASSERT_EQ(game->sceneManager()->currentScene()->id(), 2);
  // A showing with nothing full-screen on the stage hides nothing ...
  host->updateFloatingButton(true);
  EXPECT_FALSE(zarn->isFloatBtnShow());
  // ... and the end of a closing over the city shows the button again.
  auto view = std::make_shared<ProbeView>();
  view->open();
  advance(1000);
  view->close();
  advance(300);
  EXPECT_TRUE(zarn->isFloatBtnShow());
}

}  // namespace
