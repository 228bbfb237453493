/*
 * Checks the life of a single View: taking textures, building and binding its tree, joining a
 * layer, running transitions, closing and giving everything back. Tests step a manual clock around
 * fixed points. After a request with no load held, the build callback comes at 0.05 s and the view
 * joins its layer at 0.15 s; the zoom and its tail end at 0.6 s. A zooming close removes the view
 * at 0.35 s and completes at 0.45 s, and a request that meets an unfinished change may be retried
 * 0.5 s later. The test host records builds, sounds and texture requests, which stand as evidence
 * beside the callback log.
 */
#include "client/view/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/Constants.h"
#include "client/view/ViewTestSupport.h"
#include "platform/display/Quad.h"
#include "platform/display/Touch.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Panel.h"

using namespace platform::display;
using quorvel::view::View;
using view_test::TestView;

namespace {

// Each test gets a fresh view and log. The base constructor sets the host before the view member
// is made.
class ViewTest : public view_test::ViewFixture {
 protected:
  // Made without a layout name, so its key "test_view" also names the layout and the entry in the
  // host's texture lists.
  std::shared_ptr<TestView> view = std::make_shared<TestView>();
  std::vector<std::string> log;
  View::ViewCallback note(std::string what) {
    return [this, what](View&) { log.push_back(what); };
  }
  // Call it before opening. The view then settles as soon as it is added at 0.15 s, and a closing
  // removes it inside the close() call.
  void none() {
    view->mTransitionIn = View::TRANSITION_NONE;
    view->mTransitionOut = View::TRANSITION_NONE;
  }
  const std::shared_ptr<Sprite>& layer(int i) { return host.layers[i]; }
};

TEST_F(ViewTest, OpeningBuildsBindsThenCallsBackAndShowsWithItsTransition) {
  view->onShow = note("onShow");
  view->open(note("shown"), [this](View& v) {
    log.push_back("built");
    // Fields set in the build callback are in place when the view shows.
    EXPECT_FALSE(v.isOpen());
  });
  EXPECT_TRUE(view->waitingOpen());
  // With no texture load held back, the tree is built and its controls are bound before open()
  // returns. Only the build callback and the showing wait for the clock.
  ASSERT_TRUE(view->control());
  EXPECT_EQ(host.builds, 1);
  ASSERT_TRUE(view->mBtn_Ok.bound());
  EXPECT_EQ(view->mBtn_Ok->name, "Btn_Ok");
  EXPECT_TRUE(view->mLab_Count.bound());  // bound through the panel the screen declares
  EXPECT_TRUE(view->btnClose());
  advance(40);
  EXPECT_TRUE(log.empty());
  advance(20);
  EXPECT_EQ(log, std::vector<std::string>{"built"});
  advance(80);  // 0.14 s
  EXPECT_FALSE(view->isOpen());
  advance(20);
  ASSERT_TRUE(view->isOpen());
  EXPECT_EQ(view->parent(), layer(4).get());
  EXPECT_EQ(log, (std::vector<std::string>{"built", "shown", "onShow"}));
  EXPECT_EQ(view->hooks, std::vector<std::string>{"show"});
  EXPECT_FALSE(view->waitingOpen());
  EXPECT_TRUE(view->inTransition());
  // The clock stands at 160 ms, so this reaches 580 ms, just before the end at 600; the next 30 ms
  // pass it.
  advance(420);  // the zoom (0.35 s) and its 0.1 s end 0.6 s after the request
  EXPECT_TRUE(view->inTransition());
  advance(30);
  EXPECT_FALSE(view->inTransition());
}

TEST_F(ViewTest, RequestsWhilePendingAreDroppedAndAnOpenViewOnlyCallsBack) {
  none();
  view->open(note("first"));
  // Dropped whole: neither of its callbacks is kept for later, so "second" never shows up in the
  // log.
  view->open(note("second"), note("second built"));
  advance(500);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  // On an open view the shown callback runs inside open(). The build callback is skipped because
  // nothing is built.
  view->open(note("again"), note("again built"));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "again"}));
  advance(500);
  EXPECT_EQ(host.builds, 1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ViewTest, ClosingRunsItsTransitionThenCallsBackAndReleasesTheTree) {
  view->open();
  advance(700);
  int ticks = 0;
  // Due 1 s from now, well after the closing completes at 0.45 s. If the scope were not emptied,
  // the later waits, 1.46 s in all, would let it fire.
  view->scope() += framework.scheduler().delayCall(1.0, [&] { ++ticks; });
  view->onClose = note("onClose");
  view->close(note("closed"));
  // The hide hook runs as soon as the closing starts, while the view is still on its layer.
  EXPECT_EQ(view->hooks.back(), "hide");
  advance(340);
  EXPECT_TRUE(view->isOpen());
  advance(20);  // the zoom out removes it at 0.35 s
  EXPECT_FALSE(view->isOpen());
  EXPECT_TRUE(log.empty());
  advance(100);  // completes 0.1 s later
  EXPECT_EQ(log, (std::vector<std::string>{"closed", "onClose"}));
  EXPECT_FALSE(view->control());
  EXPECT_FALSE(view->mBtn_Ok.bound());
  EXPECT_FALSE(view->mLab_Count.bound());
  EXPECT_FALSE(view->btnClose());
  EXPECT_FALSE(view->inTransition());
  // The floating button is asked about after the showing and after the closing.
  EXPECT_EQ(host.floatingButtonAsks, (std::vector<bool>{true, false}));
  advance(1000);
  EXPECT_EQ(ticks, 0);  // the view's scope was emptied
  // The next opening builds again and binds again.
  view->open(nullptr, note("built again"));
  // Checked without advancing the clock: the tree released by the closing is rebuilt within
  // open().
  EXPECT_EQ(host.builds, 2);
  EXPECT_TRUE(view->mBtn_Ok.bound());
}

TEST_F(ViewTest, ClosingDuringTheOpeningTransitionIsRetriedAndCallsBackOnce) {
  host.layoutTextures["test_view"] = {"panel_bg"};
  view->open();
  advance(200);  // added, zooming in
  ASSERT_TRUE(view->inTransition());
  // The opening lasts until 600 ms and the clock shows 200, so the close is put off to 700 ms. It
  // then removes the view at 1050 ms and completes at 1150 ms; the waits below end at 1170.
  view->close(note("closed"));
  advance(490);
  EXPECT_TRUE(view->isOpen());
  advance(20);  // retried at 0.5 s, the opening over by then
  advance(460);
  EXPECT_FALSE(view->isOpen());
  EXPECT_EQ(log, std::vector<std::string>{"closed"});
  advance(2000);
  EXPECT_EQ(log.size(), 1u);
  // The host only counts up and down, so a second release would show as -1.
  EXPECT_EQ(host.references["panel_bg"], 0);  // released once
}

TEST_F(ViewTest, ClosingWithoutTransitionRemovesAtOnceAndAnOpeningMeanwhileIsRetried) {
  none();
  view->open();
  advance(200);
  // The view is off its layer at once, but the closing counts as unfinished until its callback has
  // run about 0.1 s later.
  view->close(note("closed"));
  EXPECT_FALSE(view->isOpen());
  advance(100);
  EXPECT_TRUE(log.empty());
  // Asked at 100 ms, this is retried at 600 ms and adds the view at 750 ms. The checks fall at
  // 160, 660 and 860 ms, so the middle one still finds it closed.
  view->open(note("shown"));  // the closing has not completed: retried 0.5 s later
  advance(60);
  EXPECT_EQ(log, std::vector<std::string>{"closed"});
  advance(500);
  EXPECT_FALSE(view->isOpen());
  advance(200);  // 0.5 s retry, then 0.15 s to be added
  EXPECT_TRUE(view->isOpen());
  EXPECT_EQ(log, (std::vector<std::string>{"closed", "shown"}));
}

TEST_F(ViewTest, OpeningDuringTheClosingTransitionCallsBackAndTheClosingStillCompletes) {
  view->open();
  advance(700);
  view->close(note("closed"));
  advance(100);  // zooming out, still on its layer
  // The view is still on its layer, so it is treated as open: the shown callback runs at once and
  // "built" is never logged. The closing is not reversed, and no opening is left waiting.
  view->open(note("shown"), note("built"));
  EXPECT_EQ(log, std::vector<std::string>{"shown"});
  advance(400);
  EXPECT_FALSE(view->isOpen());
  EXPECT_EQ(log, (std::vector<std::string>{"shown", "closed"}));
  EXPECT_FALSE(view->waitingOpen());
}

TEST_F(ViewTest, ClosingAViewOffItsLayerOnlyCallsBackAndItsOpeningGoesOn) {
  none();
  view->open(note("shown"));
  // The view is not on its layer yet, so there is nothing to remove. The close calls back at once
  // and leaves the pending opening alone, which adds the view at 0.15 s.
  view->close(note("closed"));
  EXPECT_EQ(log, std::vector<std::string>{"closed"});
  advance(200);
  EXPECT_TRUE(view->isOpen());
  EXPECT_EQ(log, (std::vector<std::string>{"closed", "shown"}));
}

TEST_F(ViewTest, AViewThatKeepsItsTreeKeepsItsFieldsAndBuildsOnce) {
  none();
  // With the tree kept, the second opening has nothing to build, so its build callback is skipped
  // and the bound fields stay valid between openings.
  view->mAutoReleaseControlWhenClose = false;
  view->open(nullptr, note("built"));
  advance(200);
  view->close();
  advance(200);
  EXPECT_TRUE(view->control());
  EXPECT_TRUE(view->mBtn_Ok.bound());
  view->open(nullptr, note("built"));
  advance(200);
  EXPECT_EQ(host.builds, 1);
  EXPECT_EQ(log, std::vector<std::string>{"built"});
}

TEST_F(ViewTest, ItsLayerIsFourUnlessItSaysOtherwiseAndABadLayerIsTraced) {
  none();
  auto other = std::make_shared<TestView>("other", "test_view");
  other->mTransitionIn = View::TRANSITION_NONE;
  other->mLayer = 6;
  view->open();
  other->open();
  advance(200);
  EXPECT_EQ(view->parent(), layer(4).get());
  EXPECT_EQ(other->parent(), layer(6).get());

  platform::runtime::TraceCapture traces;
  auto bad = std::make_shared<TestView>("bad", "test_view");
  // The host has nine layers, 0 to 8, and throws for 12. The view must catch that, trace the
  // message, stop waiting and leave the shown callback uncalled.
  bad->mLayer = 12;
  bad->open(note("shown"));
  advance(500);
  EXPECT_FALSE(bad->isOpen());
  EXPECT_FALSE(bad->waitingOpen());
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(traces.contains("Out of game layer indies: 12"));
}

TEST_F(ViewTest, AMissingLayoutOpensAnEmptyViewAndStillCallsBack) {
  // The key doubles as the layout name, and the host returns no tree for it. The opening goes on
  // without a control, so code that uses control() after an opening has to allow for null.
  auto empty = std::make_shared<TestView>("NoSuchLayout");
  empty->mTransitionIn = View::TRANSITION_NONE;
  empty->open(note("shown"), note("built"));
  advance(200);
  EXPECT_TRUE(empty->isOpen());
  EXPECT_FALSE(empty->control());
  EXPECT_EQ(log, (std::vector<std::string>{"built", "shown"}));
}

TEST_F(ViewTest, AModalBackgroundCoversTheStageAndTakesTheTouchesBelow) {
  none();
  int touchedBelow = 0;
  auto below = std::make_shared<Quad>(1280, 720);
  layer(3)->addChild(below);
  auto touchSub = below->addEventListener(EVENT_TOUCH, [&](Event&) { ++touchedBelow; });

  view->setModal(true, 0x102030, 0);
  auto bg = view->modalBackground();
  ASSERT_TRUE(bg);
  // An alpha of 0 is raised to 0.01. The next call asks for 0.01 and is therefore the same
  // request, which keeps the existing quad; 0.5 differs and makes a new one.
  EXPECT_EQ(bg->alpha, 0.01);
  EXPECT_EQ(bg->width(), 1280);
  EXPECT_EQ(bg->height(), 720);
  view->setModal(true, 0x102030, 0.01);
  EXPECT_EQ(view->modalBackground(), bg);  // the same asked: kept
  view->setModal(true, 0x102030, 0.5);
  EXPECT_NE(view->modalBackground(), bg);

  view->open();
  advance(200);
  // Index 0 puts the background behind the view's own controls, so it blocks what lies below
  // without covering them.
  EXPECT_EQ(view->getChildIndex(view->modalBackground().get()), 0);
  // This point lies outside the view's controls, as the second pair of touches shows: with the
  // background gone, both its phases reach the quad on layer 3.
  stage().processTouch(0, TouchPhase::Began, 1000, 650, 0);
  stage().processTouch(0, TouchPhase::Ended, 1000, 650, 10);
  EXPECT_EQ(touchedBelow, 0);

  view->setModal(false);
  EXPECT_FALSE(view->modalBackground());
  stage().processTouch(1, TouchPhase::Began, 1000, 650, 20);
  stage().processTouch(1, TouchPhase::Ended, 1000, 650, 30);
  EXPECT_EQ(touchedBelow, 2);
  view->setModal(false);  // none: nothing
}

// Starts each test with the view already open and settled. Handlers set by the tests are therefore
// assigned after the buttons were bound, and must still be picked up when a button triggers.
class ViewButtons : public ViewTest {
 protected:
  void SetUp() override {
    none();
    view->open();
    advance(200);
    ASSERT_TRUE(view->isOpen());
  }
  // A point inside a button of the tree, in stage units.
  void press(const platform::ui::Button& b, TouchPhase phase, int64_t id = 0) {
    // A press moves the pivot and scales the button, so its left edge is at x - pivotX * scaleX; 5
    // units in from there hits it in either state. Only the root control's offset is added, so the
    // button must be a direct child of the root.
    const double sx = view->control()->x + b.x - b.pivotX * b.scaleX + 5;
    const double sy = view->control()->y + b.y - b.pivotY * b.scaleY + 5;
    // The touch time grows by 10 with each event, apart from the scheduler, which only advance()
    // moves.
    stage().processTouch(id, phase, sx, sy, now += 10);
  }
  void tap(const platform::ui::Button& b) {
    // No scheduler time passes between the two phases, so the release arrives before the shrink
    // tween has ended.
    press(b, TouchPhase::Began);
    press(b, TouchPhase::Ended);
  }
  int64_t now = 0;
};

TEST_F(ViewButtons, TheCloseButtonClosesUnlessTheOpenerHandlesIt) {
  int handled = 0;
  // A handler set by the opener takes the place of the closing, so the view stays open until the
  // handler is cleared.
  view->onBtnClose = [&] { ++handled; };
  tap(*view->btnClose());
  advance(300);
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(view->isOpen());
  view->onBtnClose = nullptr;
  tap(*view->btnClose());
  advance(300);
  EXPECT_FALSE(view->isOpen());
}

TEST_F(ViewButtons, APressShrinksTheButtonWithTheSoundUntilReleased) {
  int oks = 0;
  view->onBtnOk = [&] { ++oks; };
  auto ok = view->mBtn_Ok.ptr();
  const double x0 = ok->x, y0 = ok->y;
  press(*ok, TouchPhase::Began);
  EXPECT_EQ(host.sounds, std::vector<std::string>{"audio_button"});
  // The pivot goes to the middle of the unscaled width, so that the button shrinks towards its
  // centre. x has to be shifted to match, which is why the release restores x and y as well as the
  // scale.
  EXPECT_EQ(ok->pivotX, ok->width() / ok->scaleX / 2);
  advance(150);
  EXPECT_NEAR(ok->scaleX, 0.9, 1e-9);  // held: stays shrunk
  // The tween is over by now, so the release restores scale, pivot and place at once, with no time
  // advanced.
  press(*ok, TouchPhase::Ended);
  EXPECT_EQ(ok->scaleX, 1);
  EXPECT_EQ(ok->pivotX, 0);
  EXPECT_EQ(ok->x, x0);
  EXPECT_EQ(ok->y, y0);
  EXPECT_EQ(oks, 1);

  // A quick tap is restored when the tween ends.
  tap(*ok);
  EXPECT_LT(ok->scaleX, 1 + 1e-9);
  advance(150);
  EXPECT_EQ(ok->scaleX, 1);
  EXPECT_EQ(ok->x, x0);
  EXPECT_EQ(host.sounds.size(), 2u);
  EXPECT_EQ(oks, 2);
}

// Guards against drift: if a second finger on a shrunk button saved that state as the original,
// the final release would put the button back in the wrong place. The comparisons are exact for
// that reason.
TEST_F(ViewButtons, APressReturnsTheButtonExactlyWhereItWasWhateverTheFingers) {
  auto ok = view->mBtn_Ok.ptr();
  const double x0 = ok->x, y0 = ok->y;
  struct Step {
    int64_t finger;
    TouchPhase phase;
    int64_t waitMs;
  };
  const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
      {"a second finger on a held button",
       {{0, TouchPhase::Began, 150},
        {1, TouchPhase::Began, 150},
        {1, TouchPhase::Ended, 0},
        {0, TouchPhase::Ended, 150}}},
      {"a second finger while it still shrinks",
       {{0, TouchPhase::Began, 30},
        {1, TouchPhase::Began, 150},
        {0, TouchPhase::Ended, 0},
        {1, TouchPhase::Ended, 150}}},
      {"three fingers, released in order",
       {{0, TouchPhase::Began, 150},
        {1, TouchPhase::Began, 20},
        {2, TouchPhase::Began, 150},
        {0, TouchPhase::Ended, 0},
        {1, TouchPhase::Ended, 0},
        {2, TouchPhase::Ended, 150}}},
  };
  // The cases run on the same button one after another, so an error left by one case would also
  // show in the next.
  for (const auto& [what, steps] : cases) {
    SCOPED_TRACE(what);
    for (const auto& step : steps) {
      press(*ok, step.phase, step.finger);
      advance(step.waitMs);
    }
    EXPECT_EQ(ok->x, x0);
    EXPECT_EQ(ok->y, y0);
    EXPECT_EQ(ok->pivotX, 0);
    EXPECT_EQ(ok->pivotY, 0);
    EXPECT_EQ(ok->scaleX, 1);
  }
}

TEST_F(ViewButtons, ANoEffectButtonNeitherSoundsNorShrinksButStillTriggers) {
  int oks = 0;
  view->onBtnOk = [&] { ++oks; };
  auto ok = view->mBtn_Ok.ptr();
  // The presence of the key is what counts; a stored false turns the effect off just as true
  // would.
  ok->extraData["noeffect"] = false;  // any value
  press(*ok, TouchPhase::Began);
  advance(150);
  EXPECT_EQ(ok->scaleX, 1);
  EXPECT_TRUE(host.sounds.empty());
  press(*ok, TouchPhase::Ended);
  EXPECT_EQ(oks, 1);
}

TEST_F(ViewTest, AlignmentPlacesTheRootControlAgainstTheStageOrATarget) {
  namespace C = quorvel::Constants;
  none();
  view->open();
  advance(200);
  auto root = view->control();
  const double w = root->width(), h = root->height();
  ASSERT_GT(w, 0);
  const double x0 = root->x, y0 = root->y;
  view->setAlign(0, 0, C::AlignInSide);  // no flags: where the layout put it
  EXPECT_EQ(root->x, x0);
  EXPECT_EQ(root->y, y0);

  auto target = std::make_shared<Quad>(200, 100);
  struct Case {
    uint32_t hflag, vflag, side;
    bool withTarget;
    double x, y;
  };
  // The offsets 3 and 4 are added when centred, but push inwards from a right or bottom edge
  // inside and away from the target outside. Against the 200 by 100 target, right and bottom
  // outside give x = 200 + 3 = 203 and y = 100 + 4 = 104, while left outside gives -w - 3. A side
  // of 0 acts as outside, and without a target the 1280 by 720 stage is used.
  for (const Case& c : {
           Case{C::AlignCenter, C::AlignBottom, C::AlignInSide, false, (1280 - w) / 2 + 3,
                720 - h - 4},
           Case{C::AlignLeft, C::AlignTop, C::AlignInSide, false, 3, 4},
           Case{C::AlignRight, C::AlignMiddle, C::AlignInSide, true, 200 - w - 3,
                (100 - h) / 2 + 4},
           Case{C::AlignRight, C::AlignBottom, C::AlignOutSide, true, 200 + 3, 100 + 4},
           Case{C::AlignLeft, C::AlignTop, 0, true, -w - 3, -h - 4},
       }) {
    view->setAlign(c.hflag, c.vflag, c.side, c.withTarget ? target : nullptr, 3, 4);
    EXPECT_DOUBLE_EQ(root->x, c.x) << c.hflag << " " << c.side;
    EXPECT_DOUBLE_EQ(root->y, c.y) << c.vflag << " " << c.side;
  }

  // Applied again each time it is added: the layout's place is overwritten.
  view->center();
  view->close();
  advance(200);
  view->open();
  advance(200);
  EXPECT_DOUBLE_EQ(view->control()->x, (1280 - w) / 2);
  EXPECT_DOUBLE_EQ(view->control()->y, (720 - h) / 2);
}

TEST_F(ViewTest, TheLayoutsTexturesAreTakenAtEachOpeningAndReleasedOnceAtEachClosing) {
  none();
  host.layoutTextures["test_view"] = {"panel_bg", "btn_up"};
  host.holdLoads = true;
  view->open(note("shown"), note("built"));
  // Counted when the request is made, not when the load finishes, so a view that goes away during
  // a load already owes a release.
  EXPECT_EQ(host.references["panel_bg"], 1);
  EXPECT_FALSE(view->control());  // built once the textures are in
  // Closing while the textures load only calls back; the view still shows.
  view->close(note("closed early"));
  advance(500);
  EXPECT_EQ(log, std::vector<std::string>{"closed early"});
  // Finishing the load builds the tree at once. The usual 0.05 s and 0.15 s delays are counted
  // from here, not from open(), so the long wait above did not use them up.
  host.finishLoads();
  EXPECT_TRUE(view->control());
  advance(200);
  EXPECT_TRUE(view->isOpen());
  EXPECT_EQ(log, (std::vector<std::string>{"closed early", "built", "shown"}));

  view->close();
  advance(200);
  EXPECT_EQ(host.references["panel_bg"], 0);
  EXPECT_EQ(host.references["btn_up"], 0);
  host.holdLoads = false;
  view->open();
  advance(200);
  EXPECT_EQ(host.references["btn_up"], 1);
  // Two openings took place, but the names were asked for only at the first, so later changes to a
  // layout's texture list would not reach this view.
  EXPECT_EQ(host.textureLookups, 1);  // the list is worked out once
}

TEST_F(ViewTest, AnOpaqueFullStagePanelHidesTheMapLayerUntilAClosingWithATransition) {
  struct Case {
    double height;
    bool doNotHide;
    const char* transition;
    bool mapVisible;
  };
  // The map layer, number 1, is hidden only in the first case. The others each lack one condition:
  // a panel 640 high leaves part of the stage uncovered, the view may ask to keep the map, or
  // there is no opening transition.
  for (const Case& c : {Case{720, false, View::TRANSITION_ZOOM_IN, false},
                        Case{640, false, View::TRANSITION_ZOOM_IN, true},
                        Case{720, true, View::TRANSITION_ZOOM_IN, true},
                        Case{720, false, View::TRANSITION_NONE, true}}) {
    SCOPED_TRACE(c.height);
    layer(1)->visible = true;
    auto v = std::make_shared<TestView>("full", "test_view");
    v->mDoNotHideMapLayer = c.doNotHide;
    v->mTransitionIn = c.transition;
    // The panel is resized in the build callback because that runs before the view is added, so
    // the new size is in place when the view is shown.
    v->open(nullptr, [&](View& built) {
      auto panel = std::dynamic_pointer_cast<platform::ui::Panel>(built.control());
      ASSERT_TRUE(panel);
      panel->setBackgroundSkin(std::make_shared<Quad>(1280, c.height));
      panel->setWidth(1280);
      panel->setHeight(c.height);
    });
    advance(700);
    ASSERT_TRUE(v->isOpen());
    EXPECT_EQ(layer(1)->visible, c.mapVisible);
    v->close();
    advance(20);  // visible again as soon as the closing starts
    EXPECT_TRUE(layer(1)->visible);
    // Lets the zoom out finish, so that this view no longer affects the map layer in the next
    // case.
    advance(600);
  }
}

TEST_F(ViewTest, ThePreloadListIsTakenBeforeTheLayoutsTexturesAndGivenBackAtTheClosing) {
  none();
  host.layoutTextures["test_view"] = {"panel_bg"};
  view->addPreloadResource("effect_a");
  view->addPreloadResource("effect_b");
  view->addPreloadResource("effect_a");  // listed twice, counted twice
  view->addPreloadResource("effect_c");
  view->removePreloadResource("effect_a");  // the first one only
  view->removePreloadResource("not_listed");
  EXPECT_EQ(view->clonePreloadResource(),
            (std::vector<std::string>{"effect_b", "effect_a", "effect_c"}));

  view->open();
  advance(200);
  ASSERT_TRUE(view->isOpen());
  // One request carries both groups, the preload names first, so the view waits for a single load.
  // The closing gives them back as two requests.
  EXPECT_EQ(
      host.loadRequests,
      (std::vector<std::vector<std::string>>{{"effect_b", "effect_a", "effect_c", "panel_bg"}}));
  // The list changes while the view is open: the closing gives back what
  // the opening took, the preload names first.
  view->clearPreloadResource();
  view->addPreloadResource("effect_d");
  view->close();
  advance(200);
  EXPECT_EQ(host.releaseRequests, (std::vector<std::vector<std::string>>{
                                      {"effect_b", "effect_a", "effect_c"}, {"panel_bg"}}));
  // Releasing the current list instead of the one taken would leave effect_a, effect_b and
  // effect_c at 1 and effect_d at -1.
  for (const auto& [name, count] : host.references) EXPECT_EQ(count, 0) << name;

  // Each opening takes the list as it is then.
  view->open();
  advance(200);
  EXPECT_EQ(host.loadRequests.back(), (std::vector<std::string>{"effect_d", "panel_bg"}));
  view->close();
  advance(200);
  EXPECT_EQ(host.releaseRequests.back(), std::vector<std::string>{"panel_bg"});
  EXPECT_EQ(host.references["effect_d"], 0);
}

TEST_F(ViewTest, AClonedPreloadListIsACopyAndEmptyListsAskForNothing) {
  none();
  view->addPreloadResource("effect_a");
  auto copy = view->clonePreloadResource();
  copy.push_back("effect_b");
  EXPECT_EQ(view->clonePreloadResource(), std::vector<std::string>{"effect_a"});
  view->clearPreloadResource();
  EXPECT_TRUE(view->clonePreloadResource().empty());

  // Nothing to take: the view opens without asking, and the closing gives nothing back.
  view->open(note("shown"));
  advance(200);
  EXPECT_EQ(log, std::vector<std::string>{"shown"});
  view->close();
  advance(200);
  EXPECT_TRUE(host.loadRequests.empty());
  EXPECT_TRUE(host.releaseRequests.empty());
}

TEST_F(ViewTest, DeepTouchableSetsEveryDescendantAndTheObject) {
  auto root = std::make_shared<Sprite>();
  auto inner = std::make_shared<Sprite>();
  auto leaf = std::make_shared<Quad>(10, 10);
  auto sibling = std::make_shared<Quad>(10, 10);
  inner->addChild(leaf);
  root->addChild(inner);
  root->addChild(sibling);
  const std::vector<DisplayObject*> all = {root.get(), inner.get(), leaf.get(), sibling.get()};
  // Going back to false at the end leaves the whole tree off, so the call on the inner subtree
  // below can be told apart from the rest.
  for (bool value : {false, true, false}) {
    View::deepTouchable(root.get(), value);
    for (auto* o : all) EXPECT_EQ(o->touchable, value);
  }
  // Only the subtree given is touched.
  View::deepTouchable(inner.get(), true);
  EXPECT_TRUE(leaf->touchable);
  EXPECT_FALSE(root->touchable);
  EXPECT_FALSE(sibling->touchable);
  View::deepTouchable(nullptr, true);  // nothing, no error
}

TEST_F(ViewTest, UiShowAndUiHideComeFromTheViewAsItIsAddedAndRemoved) {
  // Without transitions the view is removed within close(), so uiHide can be checked straight
  // after the call.
  none();
  std::vector<std::string> events;
  double alignedX = -1;
  auto shown = view->addEventListener("uiShow", [&](Event& e) {
    events.push_back(e.type());
    alignedX = view->control()->x;  // aligned before the event
    EXPECT_EQ(e.target(), view.get());
  });
  auto hidden = view->addEventListener("uiHide", [&](Event& e) { events.push_back(e.type()); });
  // Listens on the view's parent: the view's own event must not travel up, so "bubbled" never
  // joins the list.
  auto bubbledUp =
      layer(4)->addEventListener("uiShow", [&](Event&) { events.push_back("bubbled"); });
  view->center();
  view->open(nullptr, [&](View&) { EXPECT_TRUE(events.empty()); });
  advance(200);
  ASSERT_TRUE(view->isOpen());
  EXPECT_EQ(events, std::vector<std::string>{"uiShow"});
  EXPECT_DOUBLE_EQ(alignedX, (1280 - view->control()->width()) / 2);
  view->close();
  EXPECT_EQ(events, (std::vector<std::string>{"uiShow", "uiHide"}));
  advance(200);
  view->open();
  advance(200);
  view->close();
  advance(200);
  // One pair for each cycle: although the tree is rebuilt at the second opening, the events are
  // not doubled.
  EXPECT_EQ(events, (std::vector<std::string>{"uiShow", "uiHide", "uiShow", "uiHide"}));

  // A view without a control tree has no stage listeners.
  auto empty = std::make_shared<TestView>("NoSuchLayout");
  empty->mTransitionIn = View::TRANSITION_NONE;
  int emptyEvents = 0;
  auto s1 = empty->addEventListener("uiShow", [&](Event&) { ++emptyEvents; });
  empty->open();
  advance(200);
  ASSERT_TRUE(empty->isOpen());
  EXPECT_EQ(emptyEvents, 0);
}

TEST_F(ViewTest, ACustomOpeningStartsOnTheLayerAfterTheViewWasShown) {
  view->mTransitionIn = View::TRANSITION_IN_CUSTOM;
  view->mTransitionOut = View::TRANSITION_NONE;
  std::function<void()> finish;
  // The view hands over the layer, itself and a done callback, and counts as in transition until
  // done is called. No clock ends a custom opening.
  view->transitionInCustom = [&](platform::display::Container& on, View& v,
                                 std::function<void()> done) {
    log.push_back("custom");
    EXPECT_EQ(&on, layer(4).get());
    EXPECT_EQ(on.getChildIndex(&v), on.numChildren() - 1);  // already its top child
    finish = std::move(done);
  };
  view->open(note("shown"));
  advance(200);
  EXPECT_EQ(log, (std::vector<std::string>{"shown", "custom"}));
  EXPECT_TRUE(view->inTransition());
  // Checked first because calling an empty std::function throws.
  ASSERT_TRUE(finish);
  finish();
  EXPECT_FALSE(view->inTransition());
}

TEST_F(ViewTest, ADisposedViewNeverShowsAndGivesBackTheTexturesItTook) {
  enum class When { Loading, Loaded, Open };
  // Loading disposes the view while its request is held, Loaded when the tree is built but not yet
  // added, and Open when it is on its layer. The texture counts must return to 0 in each case.
  for (When when : {When::Loading, When::Loaded, When::Open}) {
    SCOPED_TRACE(static_cast<int>(when));
    host.references.clear();
    host.layoutTextures["test_view"] = {"panel_bg"};
    host.holdLoads = when == When::Loading;
    auto v = std::make_shared<TestView>();
    v->mTransitionIn = View::TRANSITION_NONE;
    v->addPreloadResource("effect_a");
    std::vector<std::string> calls;
    v->open([&](View&) { calls.push_back("shown"); }, [&](View&) { calls.push_back("built"); });
    if (when == When::Open) advance(200);
    v->removeFromParent();
    v->dispose();
    host.finishLoads();  // the textures of a load in flight come after all
    advance(1000);
    EXPECT_FALSE(v->isOpen());
    EXPECT_FALSE(v->control());
    // In the Open round both callbacks had rightly run before the disposal, so only the other two
    // rounds expect none.
    if (when != When::Open) {
      EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(host.references["panel_bg"], 0);
    EXPECT_EQ(host.references["effect_a"], 0);
    // A disposed view opens no more.
    v->open();
    advance(500);
    EXPECT_FALSE(v->isOpen());
    // The host counts on request, and in the Loading round loads are still held, so a refused
    // opening must not even have asked for the textures.
    EXPECT_EQ(host.references["panel_bg"], 0);
  }
}

}  // namespace
