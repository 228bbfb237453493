#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/Game.h"
#include "client/Quorvel.h"
#include "client/battle/BattleInfo.h"
#include "client/controller/ControllerManager.h"
#include "client/model/ModelManager.h"
#include "client/net/XNet.h"
#include "client/scenes/SceneManager.h"
#include "client/sounds/FakeAudioEngine.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/DataTable.h"
#include "client/utils/LayoutGlue.h"
#include "client/utils/SensitiveWordFilter.h"
#include "client/utils/TextTable.h"
#include "client/utils/pool/ObjectPool.h"
#include "client/view/ViewManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/display/AssetFiles.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

using platform::runtime::ManualClock;
using platform::runtime::Runtime;
using quorvel::Game;
using quorvel::Quorvel;

namespace {
// Runs the start-up road on the sample pack until the root is ready.
bool runUntilReady(Runtime& runtime, const platform::runtime::TraceCapture& traces) {
  for (int ms = 0; ms < 20000 && !traces.contains("game: ready"); ms += 16) runtime.advance(16);
  return traces.contains("game: ready");
}

// The audio engine of the run records what plays; the real one comes back after.
struct RecordedAudio {
  std::shared_ptr<testaudio::FakeAudioEngine> engine =
      std::make_shared<testaudio::FakeAudioEngine>();
  RecordedAudio() { platform::audio::AudioEngine::setCurrent(engine); }
  ~RecordedAudio() { platform::audio::AudioEngine::setCurrent(nullptr); }
};
}  // namespace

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
  // Every file of the list loaded, and every screen's layout converted.
  EXPECT_FALSE(traces.contains("[AssetStore] asset missing"));
  EXPECT_FALSE(traces.contains("cannot start"));
  EXPECT_FALSE(traces.contains("ViewManager: error"));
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

// Suspend and resume through the entry: the display framework and the music
// stop while platform timers go on; on activation the framework runs again
// and the last music starts again from its beginning.
TEST(GameStartup, SuspendStopsTheFrameworkAndTheMusicAndResumeStartsTheLastMusicAgain) {
  platform::runtime::TraceCapture traces;
  RecordedAudio audio;
  auto& engine = *audio.engine;
  Runtime runtime(std::make_shared<ManualClock>());
  Quorvel app(runtime, nullptr, std::string(QV_BINARY_DIR) + "/assets");
  ASSERT_TRUE(runUntilReady(runtime, traces));
  auto* sounds = Game::instance()->soundManager();
  ASSERT_NE(sounds, nullptr);

  runtime.setActive(false);
  runtime.setActive(true);
  runtime.advance(500);
  EXPECT_TRUE(engine.plays.empty()) << "no music has played: nothing to resume";

  sounds->playBackroundMusic("music_normal");
  runtime.advance(500);
  ASSERT_EQ(engine.plays.size(), 1u);
  ASSERT_TRUE(engine.plays[0].channel->playing());

  runtime.setActive(false);
  EXPECT_FALSE(app.display()->isStarted());
  EXPECT_FALSE(engine.plays[0].channel->playing());
  int timerTicks = 0, frameCalls = 0;
  auto timer = runtime.timers().setTimeout(100, [&] { ++timerTicks; });
  auto call = app.display()->scheduler().delayCall(0.1, [&] { ++frameCalls; });
  runtime.advance(1000);
  EXPECT_EQ(timerTicks, 1);  // platform timers run in the background
  EXPECT_EQ(frameCalls, 0);  // the frame scheduler does not
  EXPECT_EQ(engine.plays.size(), 1u);

  runtime.setActive(true);
  EXPECT_TRUE(app.display()->isStarted());
  runtime.advance(500);
  EXPECT_EQ(frameCalls, 1);
  ASSERT_EQ(engine.plays.size(), 2u);  // a new playing: from the beginning
  EXPECT_EQ(engine.plays[1].name, "music_normal");
  EXPECT_EQ(engine.plays[1].loops, INT_MAX);
  EXPECT_TRUE(engine.plays[1].channel->playing());
  EXPECT_FALSE(engine.plays[0].channel->playing());
}

// A list load that has to read a texture opens the loading screen as it
// starts, and the screen closes itself once the load is over; a list already
// in memory opens nothing.
TEST(GameStartup, AListLoadThatReadsATextureOpensTheLoadingScreenUntilTheLoadIsOver) {
  platform::runtime::TraceCapture traces;
  Runtime runtime(std::make_shared<ManualClock>());
  Quorvel app(runtime, nullptr, std::string(QV_BINARY_DIR) + "/assets");
  ASSERT_TRUE(runUntilReady(runtime, traces));
  Game* game = Game::instance();
  auto* views = game->viewManager();
  auto* store = game->assetsManager();
  // The login flow's own screens and loads have settled.
  for (int ms = 0; ms < 5000 && (store->isLoading() || views->isViewInStage("Loading")); ms += 16)
    runtime.advance(16);
  ASSERT_FALSE(views->isViewInStage("Loading"));
  ASSERT_FALSE(store->getTexture("bg_placeholder"));

  traces.clear();
  bool loaded = false, onStage = false;
  store->loadTextures({"bg_placeholder"}, [&] { loaded = true; });
  EXPECT_EQ(traces.count("open view: Loading"), 1u);
  for (int ms = 0; ms < 3000 && !(loaded && onStage && !views->isViewInStage("Loading"));
       ms += 16) {
    runtime.advance(16);
    onStage = onStage || views->isViewInStage("Loading");
  }
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(store->getTexture("bg_placeholder"));
  EXPECT_TRUE(onStage);
  EXPECT_FALSE(views->isViewInStage("Loading"));
  EXPECT_FALSE(views->getView("Loading")->isOpen());

  // Everything is in memory: called back at once, no screen.
  traces.clear();
  loaded = false;
  store->loadTextures({"bg_placeholder"}, [&] { loaded = true; });
  EXPECT_TRUE(loaded);
  runtime.advance(500);
  EXPECT_FALSE(traces.contains("open view: Loading"));
  EXPECT_FALSE(views->isViewInStage("Loading"));
  store->releaseTextures({"bg_placeholder", "bg_placeholder"});
}

namespace {
// A start-up store that notes every read and removal of a table, with what
// the root had made at that moment.
class RecordingLoader : public quorvel::utils::AssetsLoader {
 public:
  std::function<std::string()> made;
  std::vector<std::string> log;
  const pugi::xml_document* getXML(const std::string& name) override {
    note("getXML " + name);
    return AssetsLoader::getXML(name);
  }
  void removeXML(const std::string& name) override {
    note("removeXML " + name);
    AssetsLoader::removeXML(name);
  }
  const std::string* getByteArray(const std::string& name) override {
    note("getByteArray " + name);
    return AssetsLoader::getByteArray(name);
  }
  void removeByteArray(const std::string& name) override {
    note("removeByteArray " + name);
    AssetsLoader::removeByteArray(name);
  }

 private:
  void note(const std::string& what) { log.push_back(what + " | " + made()); }
};

std::shared_ptr<pugi::xml_document> xml(const char* text) {
  auto doc = std::make_shared<pugi::xml_document>();
  doc->load_string(text);
  return doc;
}
}  // namespace

// What init makes, in its order: object pools, text table, data table,
// texture descriptors (then dropped from the start-up store), the session,
// the managers, the scene manager on the map layer, the battle grid, the
// button sound. The server list is start's, not init's.
TEST(GameStartup, InitMakesWhatTheRootOwnsInItsOrder) {
  platform::runtime::TraceCapture traces;
  Runtime runtime(std::make_shared<ManualClock>());
  ASSERT_EQ(platform::display::DisplayFramework::current(), nullptr);
  testassets::TempDir dir;
  testassets::writeFakeMp3(dir / "assets/audio/audio_button.mp3");
  using quorvel::utils::pool::ObjectPool;
  // Pools in use from before: init builds them again, empty.
  ObjectPool::initializeObjectPools();
  ObjectPool::spritePool()->createObject();
  ASSERT_GT(ObjectPool::spritePool()->capacity(), 0u);

  auto game = std::make_shared<Game>();
  auto loader = std::make_shared<RecordingLoader>();
  loader->packFolder = dir / "assets";
  loader->made = [&] {
    std::string out;
    auto add = [&](bool there, const char* what) {
      if (there) out += out.empty() ? what : std::string(" ") + what;
    };
    add(ObjectPool::spritePool() && ObjectPool::spritePool()->capacity() == 0, "pools");
    add(game->textTable(), "texts");
    add(game->dataTable(), "cfg");
    add(game->assetsManager()->existTexture("bg"), "infos");
    add(game->session() && game->sessionMessages(), "session");
    add(game->modelManager(), "models");
    add(game->viewManager(), "views");
    add(game->controllerManager(), "controllers");
    add(game->sceneManager(), "scenes");
    add(game->soundManager(), "sounds");
    return out;
  };
  loader->assets().addXml("texts", xml(R"(<texts><text key="day" value="天"/></texts>)"));
  loader->assets().addByteArray("cfg", "<city>\r\n[id:int,name:String]\r\n{1;洛阳}\r\n");
  loader->assets().addXml("textureinfo", xml(R"(<r><t name="bg" url="assets/bg/bg.png"/></r>)"));
  game->start(nullptr, loader);
  game->init();

  EXPECT_EQ(
      loader->log,
      (std::vector<std::string>{
          "getXML texts | pools",
          "removeXML texts | pools",
          "getByteArray cfg | pools texts",
          "removeByteArray cfg | pools texts",
          "getXML textureinfo | pools texts cfg",
          "removeXML textureinfo | pools texts cfg infos",
          // The word filter, before the session.
          "getByteArray sensitive | pools texts cfg infos",
          "removeByteArray sensitive | pools texts cfg infos",
          // The battle grid, once the managers exist.
          "getXML battleinfo | pools texts cfg infos session models views controllers scenes "
          "sounds",
          "getXML army | pools texts cfg infos session models views controllers scenes sounds",
      }));
  EXPECT_EQ(loader->made(), "pools texts cfg infos session models views controllers scenes sounds");
  EXPECT_EQ(game->textTable()->getText("day"), "天");
  EXPECT_TRUE(game->dataTable()->hasTable("city"));
  EXPECT_EQ(game->sceneManager()->parent(), game->layerMap().get());
  EXPECT_TRUE(game->assetsManager()->isLoading());  // the button sound
  runtime.advance(500);
  EXPECT_TRUE(game->assetsManager()->getSound("audio_button"));
  EXPECT_TRUE(traces.contains("game: ready"));
}

namespace {
// What the root has made, in the words of the order test.
std::string madeSoFar(Game& game) {
  using quorvel::utils::LayoutGlue;
  std::string out;
  auto add = [&](bool there, const char* what) {
    if (there) out += out.empty() ? what : std::string(" ") + what;
  };
  add(game.uiTheme(), "theme");
  add(LayoutGlue::builder(), "builder");
  add(game.textTable(), "texts");
  add(game.dataTable(), "cfg");
  add(game.assetsManager()->existTexture("bg_placeholder"), "infos");
  add(quorvel::utils::SensitiveWordFilter::size() > 0, "words");
  add(LayoutGlue::builder() && LayoutGlue::builder()->textureLookup, "lookup");
  add(game.session() && game.session()->platform() == "zarn" &&
          game.session()->version() ==
              Game::clientVersion(Runtime::current().descriptor().versionNumber),
      "session");
  add(game.modelManager(), "models");
  add(game.viewManager(), "views");
  add(game.controllerManager(), "controllers");
  add(game.sceneManager(), "scenes");
  add(game.soundManager(), "sounds");
  add(game.sceneManager() && game.sceneManager()->parent() == game.layerMap().get(), "onmap");
  add(!quorvel::battle::BattleInfo::empty(), "battle");
  add(game.assetsManager()->isLoading() || game.assetsManager()->getSound("audio_button"),
      "button");
  return out;
}
}  // namespace

// The start-up road from start on the sample pack: the list queued 0.5 s
// after the display framework starts, with the theme made; when it is in,
// the layout builder, then init in its order, then the server list, whose
// completion hands over to the login flow and its prologue.
TEST(GameStartup, StartLoadsThenInitialisesInOrderThenHandsOverAfterTheServerList) {
  platform::runtime::TraceCapture traces;
  Runtime runtime(std::make_shared<ManualClock>());
  platform::display::DisplayFramework display(runtime, nullptr);
  display.setRoot([] { return std::make_shared<Game>(); }, nullptr);
  runtime.advance(1);
  auto* game = Game::instance();
  ASSERT_NE(game, nullptr);
  quorvel::utils::LayoutGlue::install(nullptr);
  quorvel::utils::SensitiveWordFilter::regSensitiveWords({});
  quorvel::battle::BattleInfo::initFromXML(nullptr);

  auto loader = std::make_shared<RecordingLoader>();
  loader->packFolder = QV_BINARY_DIR "/assets";
  loader->made = [game] { return madeSoFar(*game); };
  game->start(nullptr, loader);
  display.start();
  runtime.advance(490);
  EXPECT_EQ(madeSoFar(*game), "");
  EXPECT_FALSE(loader->isLoading());
  runtime.advance(20);
  EXPECT_EQ(madeSoFar(*game), "theme");
  EXPECT_TRUE(loader->isLoading());
  for (int ms = 0; ms < 20000 && !traces.contains("hand-over"); ms += 16) runtime.advance(16);
  ASSERT_TRUE(traces.contains("hand-over"));

  std::vector<std::string> log;
  for (const auto& line : loader->log) {
    const std::string read = line.substr(line.find(' ') + 1, line.find(" | ") - line.find(' ') - 1);
    for (const char* name : {"texts", "cfg", "textureinfo", "sensitive", "battleinfo", "server"})
      if (read == name) log.push_back(line);
  }
  EXPECT_EQ(log, (std::vector<std::string>{
                     "getXML texts | theme builder",
                     "removeXML texts | theme builder",
                     "getByteArray cfg | theme builder texts",
                     "removeByteArray cfg | theme builder texts",
                     "getXML textureinfo | theme builder texts cfg",
                     "removeXML textureinfo | theme builder texts cfg infos",
                     "getByteArray sensitive | theme builder texts cfg infos",
                     "removeByteArray sensitive | theme builder texts cfg infos words",
                     "getXML battleinfo | theme builder texts cfg infos words lookup session "
                     "models views controllers scenes sounds onmap",
                     "getXML server | theme builder texts cfg infos words lookup session models "
                     "views controllers scenes sounds onmap battle button",
                 }));
  auto at = [&](std::string_view what) {
    const auto& lines = traces.lines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(what) != std::string::npos) return i;
    return lines.size();
  };
  EXPECT_LT(at("game: ready"), at("hand-over"));
  EXPECT_EQ(traces.count("hand-over"), 1u);
  // The login flow takes over: the prologue opens.
  bool prologue = false;
  for (int ms = 0; ms < 5000 && !prologue; ms += 16) {
    runtime.advance(16);
    prologue = game->viewManager()->isViewInStage("Prologue");
  }
  EXPECT_TRUE(prologue);
  quorvel::utils::LayoutGlue::install(nullptr);
}
