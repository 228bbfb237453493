/*
 * Drives the loading screen through its life on a test clock: hidden at first, shown after a
 * delay, and closed by its own periodic check or by a caller. The screen asks two functions
 * whether a load is running and whether the scene is still missing; the fixture answers them from
 * plain flags that the tests flip between steps. Opening itself takes time, so each test advances
 * the clock before it looks.
 */
#include "client/view/LoadingView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/Constants.h"
#include "client/objects/Effect.h"
#include "client/view/ViewTestSupport.h"
#include "platform/display/MovieClip.h"

using quorvel::view::LoadingView;
using quorvel::view::View;

namespace {

class LoadingViewTest : public view_test::ViewFixture {
 protected:
  LoadingViewTest() {
    // The functions read the flags at each call, so a test changes the answer without touching the
    // view.
    view->setLoading([this] { return loading; });
    view->setSceneNotReady([this] { return entered && !sceneOnStage; });
  }
  std::shared_ptr<LoadingView> view = std::make_shared<LoadingView>("test_view");
  bool loading = true, entered = false, sceneOnStage = false;
  std::vector<std::string> log;
};

TEST_F(LoadingViewTest, ShowsModalWithItsEffectOnlyAfterAFifthOfASecond) {
  view->open();
  advance(150);
  ASSERT_TRUE(view->isOpen());
  EXPECT_EQ(view->parent(), host.layers[quorvel::Constants::LayerUI2].get());
  EXPECT_TRUE(view->modalBackground());
  EXPECT_TRUE(view->ignoreHideZarnBtnRequest());
  EXPECT_FALSE(view->inTransition());
  ASSERT_TRUE(view->effect());
  EXPECT_EQ(view->effect()->parent(), view->control().get());
  EXPECT_EQ(view->effect()->x, 32);
  EXPECT_EQ(view->effect()->y, 68);
  EXPECT_FALSE(view->effect()->autoRelease());
  EXPECT_FALSE(view->visible);
  // The delay runs from the finished opening, not from the call of open: after 150 + 190 = 340 ms
  // the view is still hidden.
  advance(190);
  EXPECT_FALSE(view->visible);
  advance(20);
  EXPECT_TRUE(view->visible);
}

TEST_F(LoadingViewTest, ClosesAtTheFirstHalfSecondCheckThatFindsNoLoad) {
  view->open();
  advance(150);
  advance(1000);  // two checks, both busy
  EXPECT_TRUE(view->isOpen());
  loading = false;
  // Checks fall every 500 ms, so the end of the load goes unnoticed at 490 and closes the view by
  // 510.
  advance(490);
  EXPECT_TRUE(view->isOpen());
  advance(20);
  EXPECT_FALSE(view->isOpen());
  EXPECT_FALSE(view->effect());
  advance(2000);  // no timer left behind
  // Still no load, so the reopened view must start a fresh timer and close at its first check.
  view->open();
  advance(150);
  EXPECT_TRUE(view->isOpen());
  advance(510);
  EXPECT_FALSE(view->isOpen());
}

TEST_F(LoadingViewTest, AfterEnteringTheGameAClosingWaitsForTheSceneOnTheStage) {
  struct Case {
    bool entered;
    bool closesAtOnce;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entered);
    entered = c.entered;
    sceneOnStage = false;
    log.clear();
    view->open();
    // Short of the first half-second check, so it is the calls below that ask for the closing. The
    // load flag stays true and does not hold them back.
    advance(300);
    view->close([this](View&) { log.push_back("closed"); });
    view->close([this](View&) { log.push_back("closed again"); });
    advance(1000);
    EXPECT_EQ(view->isOpen(), !c.closesAtOnce);
    sceneOnStage = true;
    advance(400);
    EXPECT_FALSE(view->isOpen());
    // Both callers must hear of the one closing; sorting leaves their order open.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"closed", "closed again"}));
  }
}

}  // namespace
