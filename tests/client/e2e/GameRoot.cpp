/*
 * Drives the whole client in-process for the tests by advancing a manual clock, and learns what
 * happened from captured trace lines and from the live view tree. A server, when wanted, has to be
 * started before the client, because the client's start-up is where the current server entry gets
 * its port. Waiting is polling: each step refreshes the recorded boxes, tests a condition, then
 * moves the clock. Taps are fed to the stage as touches, so they take the same path as a player's.
 * Process-wide state changed along the way is put back on destruction.
 */
#include "client/e2e/GameRoot.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "client/Constants.h"
#include "client/Game.h"
#include "client/aneext/AneExt.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/LoginController.h"
#include "client/controller/MessageController.h"
#include "client/model/ModelManager.h"
#include "client/model/ServerModel.h"
#include "client/model/SystemModel.h"
#include "client/scenes/Scene.h"
#include "client/utils/TextTable.h"
#include "client/view/View.h"
#include "client/view/ViewManager.h"
#include "client/view/msg/TiShiView.h"
#include "platform/channel/ChannelSdk.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Stage.h"
#include "platform/ui/Control.h"

namespace e2e {

namespace fs = std::filesystem;
using quorvel::Game;

GameRoot::GameRoot() {
  platform::runtime::setTraceToStderr(false);
  std::string pattern = (fs::temp_directory_path() / "qv_road_XXXXXX").string();
  // mkdtemp rewrites the X's in place, so pattern holds the real folder name only after it
  // succeeds.
  if (::mkdtemp(pattern.data())) settings = pattern;
  ::setenv("QUORVEL_SETTINGS_DIR", settings.c_str(), 1);
}

GameRoot::~GameRoot() {
  if (::getenv("QV_ROAD_TRACE"))
    for (const auto& l : traces.lines()) fprintf(stderr, "TRACE %s\n", l.c_str());
  // The client goes before the server it may be connected to, and before the static state below is
  // reset.
  app.reset();
  server.reset();
  // The scene class is registered statically, so a held city would otherwise carry over into the
  // next test.
  if (mCityHeld) quorvel::scenes::Scene::setSceneClass(quorvel::Constants::SceneID_Base, nullptr);
  // What lives for a whole run of the client goes with this one.
  quorvel::scenes::Scene::releaseMainMapScene();
  quorvel::aneext::AneExt::resetForTests();
  platform::channel::ChannelSdk::setLoginFails(false);
  ::unsetenv("QUORVEL_SETTINGS_DIR");
  // With an error code, remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  fs::remove_all(settings, ignored);
  platform::runtime::setTraceToStderr(true);
}

void GameRoot::startServer(const std::string& scenario, peer::PeerOptions options) {
  // The parsed text replaces any scenario already set in options.
  options.scenario = peer::Scenario::fromText(scenario);
  server = std::make_unique<peertest::PeerHarness>(std::move(options));
}

void GameRoot::startClient() {
  app =
      std::make_unique<quorvel::Quorvel>(runtime, nullptr, std::string(QV_BINARY_DIR) + "/assets");
  ASSERT_TRUE(runUntil([&] { return traces.contains("game: ready"); }));
  // The packaged list names no reachable copy and no notice: both fetches
  // fail, and the list is read from the pack.
  ASSERT_TRUE(runUntil([&] { return traces.contains("system: notice"); }));
  readBoxes();
  // The address is written only after the list has been read, since the current server comes from
  // it.
  if (server) {
    auto current = systemModel().currentServer();
    ASSERT_NE(current, nullptr);
    current->setValue("host", std::string("127.0.0.1"));
    current->setValue("port", server->port());
  }
}

void GameRoot::showPrologue() { login().showPrologueView(); }

// The condition is tested before any time passes, so one that already holds costs no game time.
// With simMs 48 the loop tests at 0, 16, 32 and 48, and the last test below follows a fourth step,
// at 64 ms.
bool GameRoot::runUntil(const std::function<bool()>& pred, int64_t simMs) {
  for (int64_t t = 0; t <= simMs; t += 16) {
    readBoxes();
    if (pred()) return true;
    runtime.advance(16);
    std::this_thread::yield();
  }
  readBoxes();
  return pred();
}

void GameRoot::run(int64_t simMs) {
  runtime.advance(simMs);
  readBoxes();
}

void GameRoot::tap(const platform::display::DisplayObject& object) {
  auto& stage = app->display()->stage();
  const auto r = object.getBounds(&stage);
  const double x = r.x + r.width / 2, y = r.y + r.height / 2;
  // Touch times come from their own counter, 50 and 100 for the first tap, and keep rising across
  // taps; the runtime clock does not move here.
  stage.processTouch(1, platform::display::TouchPhase::Began, x, y, touchTime += 50);
  stage.processTouch(1, platform::display::TouchPhase::Ended, x, y, touchTime += 50);
  readBoxes();
}

// Breadth first, so a shallow control wins over a deeper one of the same name. The view's root
// control is searched but never returned itself.
std::shared_ptr<platform::display::DisplayObject> GameRoot::control(const std::string& viewKey,
                                                                    const std::string& name) {
  auto view = views().getInStageView(viewKey);
  if (!view || !view->control()) return nullptr;
  // Level by level, the first control of that name.
  std::vector<platform::display::Container*> level{view->control().get()};
  while (!level.empty()) {
    std::vector<platform::display::Container*> next;
    for (auto* c : level)
      for (const auto& child : c->children()) {
        if (child->name == name) return child;
        if (auto* inner = dynamic_cast<platform::display::Container*>(child.get()))
          next.push_back(inner);
      }
    level = std::move(next);
  }
  return nullptr;
}

void GameRoot::tapControl(const std::string& viewKey, const std::string& name) {
  auto target = control(viewKey, name);
  ASSERT_NE(target, nullptr) << viewKey << " has no control " << name;
  tap(*target);
}

bool GameRoot::inStage(const std::string& viewKey) const { return views().isViewInStage(viewKey); }

bool GameRoot::waitForView(const std::string& viewKey, int64_t simMs) {
  return runUntil(
      [&] {
        // Looked up afresh at each step, because the view may not exist yet or may be replaced
        // while waiting.
        auto view = views().getInStageView(viewKey);
        return view && !view->inTransition();
      },
      simMs);
}

std::vector<std::string> GameRoot::boxTexts() const {
  std::vector<std::string> out;
  for (const auto& b : boxes) out.push_back(b.text);
  return out;
}

// Turns new trace lines into records, each line once, with mBoxLinesRead as the cursor. For the
// line login: box (style 2) "Hi", the prefix is 18 characters and close is 19, so the style is the
// one character at 18 and the text starts at 22 with length 25 - 19 - 4 = 2, leaving out the final
// quote.
void GameRoot::readBoxes() {
  static const std::string shown = "login: box (style ";
  static const std::string lost = "login: box dropped, another is open: \"";
  const auto& lines = traces.lines();
  // The capture may have been cleared since the last reading.
  if (mBoxLinesRead > lines.size()) mBoxLinesRead = 0;
  for (; mBoxLinesRead < lines.size(); ++mBoxLinesRead) {
    const std::string& line = lines[mBoxLinesRead];
    if (line.rfind(shown, 0) == 0) {
      const size_t close = line.find(") \"", shown.size());
      if (close == std::string::npos) continue;
      const int style = std::stoi(line.substr(shown.size(), close - shown.size()));
      boxes.push_back({line.substr(close + 3, line.size() - close - 4), true, style});
    } else if (line.rfind(lost, 0) == 0) {
      dropped.push_back(line.substr(lost.size(), line.size() - lost.size() - 1));
    }
  }
}

void GameRoot::holdTheCity() {
  struct HeldCity : quorvel::scenes::Scene {
    using Scene::Scene;
    // The callback is never called, so whatever waits for the scene to be created keeps waiting.
    void createScene(Callback) override {}
  };
  quorvel::scenes::Scene::setSceneClass(
      quorvel::Constants::SceneID_Base,
      [](int id,
         quorvel::scenes::SceneManager* manager) -> std::shared_ptr<quorvel::scenes::Scene> {
        return std::make_shared<HeldCity>(id, manager);
      });
  mCityHeld = true;
}

std::shared_ptr<quorvel::view::View> GameRoot::inStageView(const std::string& viewKey) const {
  return views().getInStageView(viewKey);
}

// Reads the live box, unlike boxes, which keeps the ones already closed.
std::string GameRoot::openBox() const {
  auto box = game().controllerManager()->messageController()->tiShiView();
  return box ? box->text() : std::string();
}

void GameRoot::pressOk() {
  ASSERT_TRUE(waitForView("TiShi"));
  tapControl("TiShi", "Btn_Ok");
  // The box closes, then its OK action comes 0.15 s later.
  ASSERT_TRUE(
      runUntil([&] { return !game().controllerManager()->messageController()->tiShiView(); }));
  // 200 ms covers the 150 ms delay, so a box opened by the OK action itself is already recorded on
  // return.
  run(200);
}

std::string GameRoot::text(const std::string& key) const {
  return game().textTable()->getText(key);
}

Game& GameRoot::game() const { return *Game::instance(); }

quorvel::controller::LoginController& GameRoot::login() const {
  return *game().controllerManager()->loginController();
}

quorvel::view::ViewManager& GameRoot::views() const { return *game().viewManager(); }

quorvel::model::SystemModel& GameRoot::systemModel() const {
  return *game().modelManager()->systemModel();
}

}  // namespace e2e
