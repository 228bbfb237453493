/*
 * Checks a controller manager built from a three-entry registry: creation, typed lookup, and what
 * a full reset leaves behind. The stub controllers count delivered messages or timer ticks, so a
 * subscription or timer left over from before a reset shows up as an extra count. The fixture
 * supplies the message source and a manual clock, and both must exist before a manager is created.
 * Each test's manager is a local, so it is destroyed before them.
 */
#include "client/controller/ControllerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "client/controller/FakeMessageSource.h"
#include "platform/runtime/Runtime.h"

using namespace quorvel::controller;
using quorvel::testing::FakeMessageSource;

namespace {
// The registry's factories pass a controller only its name, so the fixture's source reaches it
// through this pointer, which is dereferenced on subscribing.
FakeMessageSource* gSource = nullptr;

// Subscribes to one message class; counts what reaches it.
class CountingController : public Controller {
 public:
  explicit CountingController(std::string name) : Controller(std::move(name)) {}
  int received = 0;

 protected:
  void initEventWatcher() override {
    watchMessage(*gSource, "xp.data.User", [this](const quorvel::xp::ProtoEvent&) { ++received; });
  }
};

// Keeps a 5000 ms check timer from init to dispose, like the task check.
class TimerController : public Controller {
 public:
  explicit TimerController(std::string name) : Controller(std::move(name)) {}
  void init() override {
    // A repeated init on a live controller must not start a second interval, which would double
    // the ticks.
    if (inited()) return;
    Controller::init();
    scope() +=
        platform::runtime::Runtime::current().timers().setInterval(5000, [this] { ++ticks; });
  }
  // The last seen level is set again on every reset.
  void reset() override {
    Controller::reset();
    lastLevel = -1;
  }
  int ticks = 0;
  // Starts at 0, not -1, so that reading -1 proves a reset ran.
  int lastLevel = 0;
};

struct Managers : ::testing::Test {
  Managers() { gSource = &source; }
  ~Managers() override { gSource = nullptr; }
  ControllerRegistry registry() {
    return {
        {"Login", controllerFactory<CountingController>("Login")},
        {"Task", controllerFactory<TimerController>("Task")},
        {"Chat", controllerFactory<CountingController>("Chat")},
    };
  }
  std::shared_ptr<platform::runtime::ManualClock> clock =
      std::make_shared<platform::runtime::ManualClock>();
  // Built from the clock, so it must stay declared after it.
  platform::runtime::Runtime runtime{clock};
  FakeMessageSource source;
};
}  // namespace

TEST_F(Managers, EveryKeyHasASubscribedControllerAfterCreation) {
  ControllerManager manager(nullptr, registry());
  EXPECT_EQ(manager.size(), 3u);
  for (const char* key : {"Login", "Task", "Chat"})
    EXPECT_TRUE(manager.getController(key)->inited()) << key;
  auto login = manager.loginController<CountingController>();
  EXPECT_EQ(manager.loginController<CountingController>(), login);
  EXPECT_EQ(manager.getController("Login"), login);
  EXPECT_EQ(manager.taskController<TimerController>()->lastLevel, -1);  // its own reset ran
  // An unknown key throws and adds no entry: the size stays 3.
  EXPECT_THROW(manager.getController("Nope"), std::invalid_argument);
  EXPECT_EQ(manager.size(), 3u);
  EXPECT_THROW(manager.getControllerAs<TimerController>("Login"), std::logic_error);
}

TEST_F(Managers, ResetAllTwiceLeavesOneSubscriptionEach) {
  ControllerManager manager(nullptr, registry());
  auto login = manager.loginController<CountingController>();
  manager.resetAll();
  manager.resetAll();
  EXPECT_EQ(manager.loginController<CountingController>(), login);  // the same objects
  EXPECT_EQ(source.listenerCount("xp.data.User"), 2u);              // Login and Chat
  source.deliver("xp.data.User");
  // A subscription surviving either reset would make this 2 or more.
  EXPECT_EQ(login->received, 1);
  EXPECT_EQ(manager.chatController<CountingController>()->received, 1);
}

TEST_F(Managers, ResetAllReplacesTheCheckTimer) {
  ControllerManager manager(nullptr, registry());
  auto task = manager.taskController<TimerController>();
  runtime.advance(4000);
  task->lastLevel = 12;
  manager.resetAll();
  EXPECT_EQ(task->lastLevel, -1);
  // The clock now stands at 4000 + 4999 = 8999 ms; the interval restarted at 4000 is due at 9000.
  runtime.advance(4999);
  EXPECT_EQ(task->ticks, 0);  // the old timer would have fired at 5000
  runtime.advance(1);
  EXPECT_EQ(task->ticks, 1);
  // The repeating interval stays pending after its tick; a second entry would be a leftover timer.
  EXPECT_EQ(runtime.timers().pending(), 1u);
}
