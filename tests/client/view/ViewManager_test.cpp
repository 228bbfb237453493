#include "client/view/ViewManager.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/view/ViewTestSupport.h"

using quorvel::view::View;
using quorvel::view::ViewManager;
using quorvel::view::ViewType;
using view_test::TestView;

namespace {

class ViewManagerTest : public view_test::ViewFixture {
 protected:
  ViewManagerTest()
      : registry{{"Plain",
                  {[this] {
                     ++made;
                     auto v = std::make_shared<TestView>("Plain", "test_view");
                     v->mTransitionIn = View::TRANSITION_NONE;
                     v->mTransitionOut = View::TRANSITION_NONE;
                     return v;
                   },
                   std::nullopt}},
                 {"Zoomed",
                  {[] { return std::make_shared<TestView>("Zoomed", "test_view"); }, std::nullopt}}},
        manager(registry) {}

  View::ViewCallback note(std::string what) {
    return [this, what](View&) { log.push_back(what); };
  }

  int made = 0;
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
  manager.closeView("Plain", note("close asked"));
  advance(200);
  EXPECT_EQ(log, (std::vector<std::string>{"built", "shown", "shown again", "close asked",
                                           "closed 2"}));
}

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
  advance(360);
  EXPECT_FALSE(manager.isViewInStage("Zoomed"));
  advance(200);
  EXPECT_EQ(log, std::vector<std::string>{"gone"});
  EXPECT_FALSE(manager.isViewInStage("Plain"));
}

}  // namespace
