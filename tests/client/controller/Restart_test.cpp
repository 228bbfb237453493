// A restart in the middle of a session's work: whatever the session left
// pending (delayed calls, timers, per-session fields, screen callbacks,
// message watches) never acts in the session that follows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "client/Constants.h"
#include "client/controller/ChatController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/SystemController.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/view/RestartViews.h"
#include "client/view/View.h"
#include "client/xp/Messages.h"
#include "support/ManualRuntime.h"
#include "support/TestContext.h"

namespace quorvel {
namespace {

using controller::ChatController;
using controller::SystemController;

// A screen with one callback a controller connects to.
struct TapScreen : view::View {
  TapScreen() : View("Tap") {}
  std::function<void()> onTap;
};

// Starts one of each kind of pending work and counts what reaches it.
class WorkProbe : public controller::Controller {
 public:
  explicit WorkProbe(std::string name) : Controller(std::move(name)) {}

  struct Session {
    int step = 0;
    std::string held;
  };

  void startWork(TapScreen& screen) {
    mState->step = 3;
    mState->held = "a held message";
    scope() += ctx().runtime().timers().setTimeout(1000, [this] { ++delayed; });
    scope() += ctx().runtime().timers().setInterval(200, [this] { ++ticks; });
    connect(screen.onTap, [this] { ++taps; });
  }
  const Session& state() const { return *mState; }

  int delayed = 0, ticks = 0, taps = 0, watched = 0;

 protected:
  void initEventWatcher() override {
    watch<xp::data::Chat>([this](const xp::data::Chat&) { ++watched; });
  }

 private:
  controller::PerSession<Session> mState{this};
};

struct NoScreens : view::RestartViews {
  void forceCloseAllThenShowLogin() override {}
};

struct RestartTest : peertest::ManualRuntime {
  RestartTest() {
    game.ctx.modelsPtr = &models;
    game.ctx.controllersPtr = &controllers;
    controllers.systemController<SystemController>()->setRestartViews(&noScreens);
  }

  void chatLine(const std::string& content) {
    auto m = std::make_shared<xp::data::Chat>();
    m->set_channel(Constants::ChatChannel_World);
    m->set_speaker(7);
    m->set_speakername("甲");
    m->set_content(content);
    game.source.deliver("xp.data.Chat", m);
  }

  testing::TestContext game;
  model::ModelManager models{
      model::ModelRegistry{{"System", model::modelFactory<model::SystemModel>("System")}}};
  controller::ControllerManager controllers{
      &game.ctx, controller::ControllerRegistry{
                     {"System", controller::controllerFactory<SystemController>("System")},
                     {"Chat", controller::controllerFactory<ChatController>("Chat")},
                     {"Probe", controller::controllerFactory<WorkProbe>("Probe")},
                 }};
  NoScreens noScreens;
};

TEST_F(RestartTest, NothingPendingOfTheEndedSessionActsInTheNext) {
  auto system = controllers.systemController<SystemController>();
  auto chat = controllers.chatController<ChatController>();
  auto probe = controllers.getControllerAs<WorkProbe>("Probe");
  TapScreen screen;

  probe->startWork(screen);
  system->syncTime();  // the clock timer runs
  chatLine("before");
  ASSERT_TRUE(chat->sendWorldMsg("said before"));
  ASSERT_EQ(chat->history().size(), 1u);
  ASSERT_EQ(probe->watched, 1);
  runtime.advance(400);
  ASSERT_EQ(probe->ticks, 2);
  screen.onTap();
  ASSERT_EQ(probe->taps, 1);

  system->restart();
  EXPECT_EQ(game.sessionCloses, 1);

  // Per-session fields are back to their start.
  EXPECT_EQ(probe->state().step, 0);
  EXPECT_EQ(probe->state().held, "");
  EXPECT_TRUE(chat->history().empty());
  // The new session may speak at once: the last send's time went with the old one.
  EXPECT_TRUE(chat->sendWorldMsg("said before"));
  const size_t sent = game.sent.size();
  // The delayed call, the timer and the clock never fire.
  runtime.advance(2 * SystemController::SyncTimeIntervalMs);
  EXPECT_EQ(probe->delayed, 0);
  EXPECT_EQ(probe->ticks, 2);
  EXPECT_FALSE(system->clockTimerRunning());
  EXPECT_EQ(game.sent.size(), sent);
  // The screen's callback is a no-op.
  ASSERT_TRUE(screen.onTap);
  screen.onTap();
  EXPECT_EQ(probe->taps, 1);
  // The old watches are gone: each controller has its new one only.
  EXPECT_EQ(game.source.listenerCount("xp.data.Chat"), 2u);
  chatLine("after");
  EXPECT_EQ(probe->watched, 2);
  ASSERT_EQ(chat->history().size(), 1u);
  EXPECT_EQ(chat->history().front().message->content(), "after");
}

}  // namespace
}  // namespace quorvel
