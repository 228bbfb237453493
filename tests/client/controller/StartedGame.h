#pragma once
// The client started on the sample pack, headless on the manual clock, up to
// the end of start-up (the hand-over to the login flow), the login flow's
// screens closed again. What the controllers send is recorded instead of
// going to a server, and the local settings live in a folder of the test's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/Constants.h"
#include "client/Game.h"
#include "client/Quorvel.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/SystemController.h"
#include "client/scenes/Scene.h"
#include "client/sounds/FakeAudioEngine.h"
#include "client/view/ViewManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/display/AssetFiles.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "platform/store/LocalStore.h"

namespace quorvel::testing {

struct StartedGame : ::testing::Test {
  StartedGame() {
    platform::runtime::setTraceToStderr(false);
    platform::audio::AudioEngine::setCurrent(audio);
    for (int ms = 0; ms < 20000 && !traces.contains("hand-over"); ms += 16) runtime.advance(16);
    game = Game::instance();
    if (!game || !game->controllerManager()) return;
    game->context().send = [this](const google::protobuf::Message& m) {
      sent.push_back(m.GetTypeName());
      return true;
    };
    game->context().store = std::make_shared<platform::store::LocalStore>(settings.path());
    // The login flow's screens are put away: the tests play what follows a login.
    runtime.advance(1000);
    game->viewManager()->batchCloseView(Constants::ViewBatchClose_FORCE);
    runtime.advance(1000);
  }
  ~StartedGame() override {
    // The city is kept for the run, and each test is a run of its own.
    scenes::Scene::releaseMainMapScene();
    platform::audio::AudioEngine::setCurrent(nullptr);
    platform::runtime::setTraceToStderr(true);
  }
  void SetUp() override { ASSERT_TRUE(game && game->controllerManager()) << "start-up failed"; }

  size_t sentCount(const std::string& type) const {
    size_t n = 0;
    for (const auto& s : sent) n += s == type;
    return n;
  }
  size_t played(const std::string& sound) const {
    size_t n = 0;
    for (const auto& p : audio->plays) n += p.name == sound;
    return n;
  }
  void advance(int64_t ms) { runtime.advance(ms, 16); }

  platform::runtime::TraceCapture traces;
  std::shared_ptr<testaudio::FakeAudioEngine> audio =
      std::make_shared<testaudio::FakeAudioEngine>();
  testassets::TempDir settings;
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  Quorvel app{runtime, nullptr, std::string(QV_BINARY_DIR) + "/assets"};
  Game* game = nullptr;
  std::vector<std::string> sent;
};

}  // namespace quorvel::testing
