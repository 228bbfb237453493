/*
 * Checks the manager that makes screens from a table of named factories, keeps them, opens and
 * closes them by key and tracks which are on the stage. Time moves only through advance(), so the
 * waits sit just short of or just past a known step. A screen joins its layer 0.15 s after the
 * request. A closing without a transition takes it off at once and completes 0.1 s later, while
 * the default zoom out takes it off at 0.35 s and completes at 0.45 s. Callbacks write to a shared
 * log, whose order is what the tests compare.
 */
#include "client/view/ViewManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/Constants.h"
#include "client/view/ViewTestSupport.h"
#include "platform/runtime/Trace.h"

using quorvel::view::View;
using quorvel::view::ViewManager;
using quorvel::view::ViewType;
using view_test::TestView;

namespace {

// The base fixture sets the screen host in its constructor, so the host is in place before the
// manager member is built and converts the registered layouts. The entries give no layout name, so
// the key is the name converted, while the screens themselves are built from "test_view".
class ViewManagerTest : public view_test::ViewFixture {
 protected:
  ViewManagerTest()
      : registry{{"Plain",
                  {[this] {
                     // Counts factory runs, which lets a test tell a kept screen from a newly made
                     // one.
                     ++made;
                     auto v = std::make_shared<TestView>("Plain", "test_view");
                     v->mTransitionIn = View::TRANSITION_NONE;
                     v->mTransitionOut = View::TRANSITION_NONE;
                     return v;
                   },
                   std::nullopt}},
                 {"Task", {[] { return plain("Task", "test_view", 2); }, std::nullopt}},
                 {"Pinned", {[] { return plain("Pinned", "test_view", 0); }, std::nullopt}},
                 {"Full", {[] { return plain("Full", "test_view", 3); }, std::nullopt}},
                 {"Zoomed",
                  {[] { return std::make_shared<TestView>("Zoomed", "test_view"); },
                   std::nullopt}}},
        manager(registry) {}

  // Without transitions a screen is settled 0.15 s after its request, so a 200 ms wait is enough.
  // The flags decide which batch closes take the screen; "Plain" does not come through here and
  // keeps the default flags of View.
  static std::shared_ptr<TestView> plain(std::string key, std::string layout, uint32_t flags) {
    auto v = std::make_shared<TestView>(std::move(key), std::move(layout));
    v->mTransitionIn = View::TRANSITION_NONE;
    v->mTransitionOut = View::TRANSITION_NONE;
    v->mBatchCloseFlags = flags;
    return v;
  }
  void openAll(std::initializer_list<const char*> keys) {
    // The requests are made together and share one wait, since their delays run side by side.
    for (auto* k : keys) manager.openView(k);
    advance(200);
  }
  // The text is captured by value because the callback can run long after the caller's string is
  // gone.
  View::ViewCallback note(std::string what) {
    return [this, what](View&) { log.push_back(what); };
  }

  int made = 0;
  // Must stay declared before the manager: members are initialised in declaration order, and the
  // manager's constructor reads this table.
  std::map<std::string, ViewType> registry;
  ViewManager manager;
  std::vector<std::string> log;
};

TEST_F(ViewManagerTest, MakesEachScreenOnceAndAnUnknownKeyFails) {
  auto a = manager.getView("Plain");
  EXPECT_EQ(manager.getView("Plain"), a);
  manager.openView("Plain");
  advance(200);
  manager.closeView("Plain");
  advance(200);
  // The closing released the control tree but not the screen object, so the same pointer comes
  // back and the factory count stays at 1.
  EXPECT_EQ(manager.openView("Plain"), a);
  EXPECT_EQ(made, 1);
  EXPECT_THROW(manager.getView("Nope"), std::invalid_argument);
  EXPECT_THROW(manager.openView("Nope"), std::invalid_argument);
}

TEST_F(ViewManagerTest, OpenViewPassesItsCallbacksAndTheCloseCallbackReplacesTheLastOne) {
  manager.openView("Plain", note("shown"), note("built"), note("closed 1"));
  advance(200);
  EXPECT_EQ(log, (std::vector<std::string>{"built", "shown"}));
  // Opening it again while open: shown at once, and its close callback replaces the first.
  manager.openView("Plain", note("shown again"), note("built again"), note("closed 2"));
  // The callback given to closeView is separate from the one given to openView: both run, the
  // closeView one first. "closed 1" never appears because the second openView replaced it.
  manager.closeView("Plain", note("close asked"));
  advance(200);
  EXPECT_EQ(log,
            (std::vector<std::string>{"built", "shown", "shown again", "close asked", "closed 2"}));
}

// The manager is stricter than View here: View::close on a view that is off its layer calls back
// at once, while closeView drops the request and its callback. The pending opening is not
// cancelled either.
TEST_F(ViewManagerTest, ClosingAScreenThatIsNotOpenDoesNothingAndNeverCallsBack) {
  manager.closeView("Plain", note("never made"));
  manager.openView("Plain");
  manager.closeView("Plain", note("pending"));  // not on its layer yet
  advance(200);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(manager.getView("Plain")->isOpen());
}

TEST_F(ViewManagerTest, TracksTheScreensOnTheStageFromAddedToRemoved) {
  EXPECT_FALSE(manager.isViewInStage("Zoomed"));
  EXPECT_FALSE(manager.getInStageView("Zoomed"));
  auto v = manager.openView("Zoomed");
  // At 140 ms the screen is still 10 ms short of being added; the next 20 ms cross that point.
  advance(140);
  EXPECT_FALSE(manager.isViewInStage("Zoomed"));
  advance(20);  // added, its opening transition under way
  EXPECT_TRUE(manager.isViewInStage("Zoomed"));
  EXPECT_EQ(manager.getInStageView("Zoomed"), v);
  advance(500);
  manager.closeView("Zoomed", [this](View&) {
    // Its completion comes after it left the stage.
    log.push_back(manager.isViewInStage("Zoomed") ? "in stage" : "gone");
  });
  // The zoom out has removed the screen at 350 ms, but its callback is due only at 450 ms, so the
  // table must already be up to date when the callback asks it.
  advance(360);
  EXPECT_FALSE(manager.isViewInStage("Zoomed"));
  advance(200);
  EXPECT_EQ(log, std::vector<std::string>{"gone"});
  EXPECT_FALSE(manager.isViewInStage("Plain"));
}

TEST_F(ViewManagerTest, BatchClosesTheScreensWhoseFlagsMatchAndCallsBackAfterTheLast) {
  namespace C = quorvel::Constants;
  struct Case {
    uint32_t flag;
    std::vector<std::string> stillIn;
  };
  // "Plain" goes with either the Normal or the Task close, "Task" with flags 2 stays through
  // Normal, and "Pinned" with flags 0 yields only to FORCE.
  for (const Case& c :
       {Case{C::ViewBatchClose_Normal, {"Pinned", "Task"}},
        Case{C::ViewBatchClose_Task, {"Pinned"}}, Case{C::ViewBatchClose_FORCE, {}}}) {
    SCOPED_TRACE(c.flag);
    openAll({"Plain", "Task", "Pinned"});
    platform::runtime::TraceCapture traces;
    int called = 0;
    manager.batchCloseView(c.flag, [&] { ++called; });
    // The callback must not run inside batchCloseView itself, even though these screens leave the
    // stage without a transition.
    EXPECT_EQ(called, 0);
    advance(200);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(traces.count("last batch closed: "), 1u);
    std::vector<std::string> in;
    // Asked in alphabetical order so that the result can be compared directly with the stillIn
    // lists, which are written in that order.
    for (auto* k : {"Pinned", "Plain", "Task"})
      if (manager.isViewInStage(k)) in.push_back(k);
    EXPECT_EQ(in, c.stillIn);
    // Clears what this round left open, "Pinned" included, so the next round starts from an empty
    // stage.
    manager.batchCloseView(C::ViewBatchClose_FORCE);
    advance(200);
  }
  // Nothing to close: the callback still comes, 0.1 s later.
  int called = 0;
  manager.batchCloseView(C::ViewBatchClose_Normal, [&] { ++called; });
  advance(90);
  EXPECT_EQ(called, 0);
  advance(20);
  EXPECT_EQ(called, 1);
}

TEST_F(ViewManagerTest, AFullScreenViewCountsUnlessItIgnoresTheFloatingButton) {
  openAll({"Plain"});
  EXPECT_FALSE(manager.hasFullScreenViewInStage());
  openAll({"Full"});
  EXPECT_FALSE(manager.hasFullScreenViewInStage());
  ASSERT_TRUE(manager.getView("Full")->control());
  // The width decides: the same open screen starts to count once its control is as wide as the
  // 1280 stage. The control exists only because the screen was opened before.
  manager.getView("Full")->control()->setWidth(1280);
  EXPECT_TRUE(manager.hasFullScreenViewInStage());
  std::static_pointer_cast<TestView>(manager.getView("Full"))->ignoresFloatingButton = true;
  EXPECT_FALSE(manager.hasFullScreenViewInStage());
}

TEST_F(ViewManagerTest, AnAutoDisposingScreenOpenedAgainFromItsCloseCallbackStaysAndShows) {
  auto first = manager.getView("Plain");
  first->setAutoDispose(true);
  openAll({"Plain"});
  // As a forced batch close that opens the login screen does.
  manager.closeView("Plain", [this](View&) { manager.openView("Plain", note("shown again")); });
  advance(1000);
  EXPECT_FALSE(first->disposed());
  EXPECT_TRUE(first->isOpen());
  EXPECT_EQ(manager.getView("Plain"), first);
  EXPECT_EQ(log, std::vector<std::string>{"shown again"});
  // It goes when it next leaves the stage for good.
  manager.closeView("Plain");
  advance(1000);
  EXPECT_TRUE(first->disposed());
}

TEST_F(ViewManagerTest,
       AnAutoDisposingScreenIsForgottenAfterLeavingTheStageAndRemoveViewForgetsAtOnce) {
  // Fetched before it is opened, so that the flag is set in time and the test keeps its own
  // pointer to the object after the manager forgets it.
  auto first = manager.getView("Plain");
  first->setAutoDispose(true);
  openAll({"Plain"});
  manager.closeView("Plain", note("closed"));
  // The closing completes at 0.1 s, yet at 140 ms the manager still hands out the same screen; it
  // is disposed and forgotten between 140 and 160 ms.
  advance(140);
  EXPECT_EQ(manager.getView("Plain"), first);
  EXPECT_FALSE(first->disposed());
  advance(20);
  EXPECT_TRUE(first->disposed());
  EXPECT_FALSE(first->control());
  EXPECT_EQ(log, std::vector<std::string>{"closed"});  // its closing still completed
  auto second = manager.getView("Plain");
  EXPECT_NE(second, first);
  EXPECT_EQ(made, 2);

  openAll({"Plain"});
  ASSERT_TRUE(manager.isViewInStage("Plain"));
  // No time is advanced after this call: disposal, removal from the layer and the stage table must
  // all be done when it returns.
  manager.removeView("Plain");
  EXPECT_TRUE(second->disposed());
  EXPECT_FALSE(second->parent());
  EXPECT_FALSE(manager.isViewInStage("Plain"));
  EXPECT_NE(manager.getView("Plain"), second);
  // An unregistered key is ignored here, whereas getView and openView throw for it.
  manager.removeView("Never");
}

TEST_F(ViewManagerTest, ConvertsEveryRegisteredLayoutAtCreationAndTracesEachMissingOne) {
  auto make = [] { return std::make_shared<TestView>(); };
  const std::map<std::string, ViewType> keys = {
      {"A_Named", {make, std::string("test_view")}},  // the entry's layout name counts
      {"B_Missing", {make, std::nullopt}},
      {"C_Renamed", {make, std::string("no_such_layout")}},
      {"test_view", {make, std::nullopt}},  // after the failures, still converted
  };
  // The fixture's own manager has already converted its five keys through this host, so those
  // entries are dropped before the new manager is built.
  host.conversions.clear();
  platform::runtime::TraceCapture traces;
  ViewManager fresh(keys);
  std::vector<std::string> converted = host.conversions;
  // Sorted so that the check does not depend on the order of conversion. "test_view" appears
  // twice: once as the layout name of A_Named and once as a key without a layout name.
  std::sort(converted.begin(), converted.end());
  EXPECT_EQ(converted,
            (std::vector<std::string>{"B_Missing", "no_such_layout", "test_view", "test_view"}));
  EXPECT_EQ(traces.count("cannot be converted"), 2u);
  EXPECT_EQ(traces.count("the layout B_Missing of view B_Missing"), 1u);
  EXPECT_EQ(traces.count("the layout no_such_layout of view C_Renamed"), 1u);
  // The manager works on: a screen whose layout was found opens as before.
  fresh.openView("A_Named");
  advance(700);
  EXPECT_TRUE(fresh.isViewInStage("A_Named"));

  // Without a host for the screens there is nothing to convert with.
  quorvel::view::View::setHost(nullptr);
  host.conversions.clear();
  ViewManager hostless(keys);
  EXPECT_TRUE(host.conversions.empty());
  // Put back before the local managers, one of them with an open screen, are destroyed at the end
  // of the test.
  quorvel::view::View::setHost(&host);
}

TEST_F(ViewManagerTest, TheOnStageTableHoldsAScreenWhenItsUiShowComes) {
  // Getting the screen first allows the listeners to be attached before it opens. The expected
  // true, false means the table is updated before either event reaches them.
  auto v = manager.getView("Plain");
  std::vector<bool> inStage;
  auto shown = v->addEventListener(
      "uiShow", [&](auto&) { inStage.push_back(manager.isViewInStage("Plain")); });
  auto hidden = v->addEventListener(
      "uiHide", [&](auto&) { inStage.push_back(manager.isViewInStage("Plain")); });
  openAll({"Plain"});
  manager.closeView("Plain");
  advance(200);
  EXPECT_EQ(inStage, (std::vector<bool>{true, false}));
}

}  // namespace
