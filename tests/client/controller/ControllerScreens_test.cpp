// A controller's screens by type: opened with callbacks that end with its
// scope, callbacks connected for as long as both the controller and the
// screen's controls last, and per-session state that a reset starts over.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "client/view/ViewManager.h"
#include "client/view/ViewTestSupport.h"
#include "support/TestContext.h"

namespace view_test {
namespace {

using quorvel::controller::Controller;
using quorvel::controller::PerSession;
using quorvel::view::View;

class ProbeView : public TestView {
 public:
  static constexpr const char* Key = "test_view";
  ProbeView() : TestView(Key) {
    mTransitionIn = TRANSITION_NONE;
    mTransitionOut = TRANSITION_NONE;
  }
};
class OtherView : public TestView {
 public:
  static constexpr const char* Key = "other_view";
};

class ProbeController : public Controller {
 public:
  ProbeController() : Controller("Probe") {}
  struct Session {
    int presses = 0;
    std::string heldMessage;
  };
  PerSession<Session> mState{this};
  std::vector<std::string> log;

  void show() {
    openView<ProbeView>({.shown = [this](ProbeView&) { log.push_back("shown"); },
                         .built =
                             [this](ProbeView& v) {
                               log.push_back("built");
                               connect(v.onBtnOk, [this] { ++mState->presses; });
                             },
                         .closed = [this](ProbeView&) { log.push_back("closed"); }});
  }
  void hide() { closeView<ProbeView>(); }
  ProbeView* showing() const { return inStage<ProbeView>(); }
  OtherView* wrongType() { return openView<OtherView>(); }
  using Controller::scope;
};

class ControllerScreensTest : public ViewFixture {
 protected:
  ControllerScreensTest() { context.ctx.screensPtr = &screens; }
  void pressOk() {
    ProbeView* v = controller->showing();
    ASSERT_TRUE(v);
    v->onBtnOk();
  }
  std::map<std::string, quorvel::view::ViewType> registry{
      {"test_view", {[] { return std::make_shared<ProbeView>(); }, std::nullopt}},
      // A key whose screen is not the type asked for.
      {"other_view", {[] { return std::make_shared<ProbeView>(); }, std::string("test_view")}}};
  quorvel::view::ViewManager screens{registry};
  quorvel::testing::TestContext context;
  std::shared_ptr<ProbeController> controller = context.make<ProbeController>();
};

TEST_F(ControllerScreensTest, OpensByTypeAndConnectsUntilTheScreenCloses) {
  controller->show();
  advance(500);
  EXPECT_EQ(controller->log, (std::vector<std::string>{"built", "shown"}));
  pressOk();
  EXPECT_EQ(controller->mState->presses, 1);

  // The connection dies with the screen's controls: a press reaching the
  // screen's old callback after its closing acts no more.
  ProbeView* v = controller->showing();
  auto stale = v->onBtnOk;
  controller->hide();
  advance(500);
  EXPECT_EQ(controller->showing(), nullptr);
  EXPECT_EQ(controller->log.back(), "closed");
  stale();
  EXPECT_EQ(controller->mState->presses, 1);

  // Opened again, it is connected again.
  controller->show();
  advance(500);
  pressOk();
  EXPECT_EQ(controller->mState->presses, 2);
}

TEST_F(ControllerScreensTest, AResetEndsTheSessionsStateCallbacksAndPendingCalls) {
  controller->show();
  advance(500);
  pressOk();
  controller->mState->heldMessage = "from the last session";
  int late = 0;
  controller->scope() +=
      platform::display::DisplayFramework::current()->scheduler().delayCall(1, [&] { ++late; });

  controller->reset();
  EXPECT_EQ(controller->mState->presses, 0);
  EXPECT_EQ(controller->mState->heldMessage, "");
  ProbeView* v = controller->showing();
  ASSERT_TRUE(v);
  v->onBtnOk();  // connected by the last session: a no-op now
  EXPECT_EQ(controller->mState->presses, 0);
  controller->log.clear();
  screens.closeView("test_view");
  advance(2000);
  EXPECT_EQ(late, 0);
  EXPECT_TRUE(controller->log.empty());  // the old opening's close callback ended too
}

TEST_F(ControllerScreensTest, AScreenOfAnotherTypeIsTracedAndNotOpened) {
  platform::runtime::TraceCapture traces;
  EXPECT_EQ(controller->wrongType(), nullptr);
  EXPECT_TRUE(traces.contains("other_view is another screen"));
  advance(500);
  EXPECT_FALSE(screens.isViewInStage("other_view"));
}

}  // namespace
}  // namespace view_test
