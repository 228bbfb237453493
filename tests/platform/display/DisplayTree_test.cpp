#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Scope.h"
#include "platform/display/Container.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

using namespace platform::display;

namespace {
std::shared_ptr<Quad> quadAt(double x, double y, double w, double h) {
  auto q = std::make_shared<Quad>(w, h);
  q->setPosition(x, y);
  return q;
}
}  // namespace

TEST(DisplayTree, BoundsFollowScalePivotAndNesting) {
  auto outer = std::make_shared<Sprite>();
  outer->setPosition(100, 50);
  outer->setScale(2);
  auto q = quadAt(10, 10, 20, 10);
  q->pivotX = 10;
  outer->addChild(q);
  EXPECT_EQ(q->getBounds(nullptr), (Rect{100, 70, 40, 20}));
  EXPECT_EQ(outer->localBounds(), (Rect{0, 10, 20, 10}));
  Point g = q->localToGlobal({10, 0});
  EXPECT_DOUBLE_EQ(g.x, 120);
  EXPECT_DOUBLE_EQ(g.y, 70);
  Point back = q->globalToLocal(g);
  EXPECT_NEAR(back.x, 10, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayTree, SettingWidthScalesAndNegativeScaleKeepsSize) {
  auto q = quadAt(0, 0, 50, 20);
  q->setWidth(100);
  EXPECT_DOUBLE_EQ(q->scaleX, 2);
  q->scaleX = -2;
  EXPECT_DOUBLE_EQ(q->width(), 100);
}

TEST(DisplayTree, HitTestHonoursTouchableVisibleAndOrder) {
  auto stage = std::make_shared<Stage>(1280, 720);
  auto below = quadAt(0, 0, 100, 100);
  auto above = quadAt(50, 50, 100, 100);
  stage->addChild(below);
  stage->addChild(above);
  struct Case {
    const char* what;
    bool aboveTouchable, aboveVisible;
    Point at;
    DisplayObject* expected;
  } cases[] = {
      {"top object wins", true, true, {75, 75}, above.get()},
      {"untouchable is passed through", false, true, {75, 75}, below.get()},
      {"invisible is passed through", true, false, {75, 75}, below.get()},
      {"empty stage area hits the stage", true, true, {500, 500}, stage.get()},
      {"outside the stage hits nothing", true, true, {-5, 800}, nullptr},
  };
  for (const auto& c : cases) {
    above->touchable = c.aboveTouchable;
    above->visible = c.aboveVisible;
    EXPECT_EQ(stage->hitTest(c.at), c.expected) << c.what;
  }
}

TEST(DisplayTree, UntouchableContainerHidesItsChildren) {
  auto stage = std::make_shared<Stage>(1280, 720);
  auto group = std::make_shared<Sprite>();
  group->addChild(quadAt(0, 0, 10, 10));
  stage->addChild(group);
  group->touchable = false;
  EXPECT_EQ(stage->hitTest({5, 5}), stage.get());
}

TEST(DisplayTree, StageEventsReachTheWholeSubtree) {
  auto stage = std::make_shared<Stage>(1280, 720);
  auto group = std::make_shared<Sprite>();
  auto leaf = quadAt(0, 0, 1, 1);
  group->addChild(leaf);
  std::vector<std::string> heard;
  leaf->addEventListener(EVENT_ADDED_TO_STAGE, [&](Event&) { heard.push_back("leaf+"); }).detach();
  leaf->addEventListener(EVENT_REMOVED_FROM_STAGE, [&](Event&) { heard.push_back("leaf-"); }).detach();
  stage->addChild(group);
  group->removeFromParent();
  EXPECT_EQ(heard, (std::vector<std::string>{"leaf+", "leaf-"}));
  EXPECT_EQ(group->parent(), nullptr);
}

TEST(DisplayTree, AddingMovesAChildAndRejectsCycles) {
  auto a = std::make_shared<Sprite>();
  auto b = std::make_shared<Sprite>();
  auto q = quadAt(0, 0, 1, 1);
  a->addChild(q);
  b->addChild(q);
  EXPECT_EQ(a->numChildren(), 0);
  EXPECT_EQ(q->parent(), b.get());
  a->addChild(b);
  EXPECT_THROW(b->addChild(a), std::invalid_argument);
}

TEST(Touches, PhasesFollowTheObjectFirstTouchedAndBubble) {
  auto stage = std::make_shared<Stage>(1280, 720);
  auto group = std::make_shared<Sprite>();
  auto button = quadAt(10, 10, 50, 50);
  group->addChild(button);
  stage->addChild(group);
  std::vector<std::pair<int64_t, TouchPhase>> onGroup;
  group->addEventListener(EVENT_TOUCH, [&](Event& e) {
    auto& te = static_cast<TouchEvent&>(e);
    if (const Touch* t = te.getTouch(button.get())) onGroup.emplace_back(t->id, t->phase);
  }).detach();
  stage->processTouch(0, TouchPhase::Began, 20, 20, 0);
  stage->processTouch(7, TouchPhase::Began, 30, 30, 0);
  stage->processTouch(0, TouchPhase::Moved, 900, 600, 1);  // outside, still the button's
  stage->processTouch(0, TouchPhase::Ended, 900, 600, 2);
  stage->processTouch(0, TouchPhase::Moved, 20, 20, 3);    // touch is over: ignored
  EXPECT_EQ(onGroup, (std::vector<std::pair<int64_t, TouchPhase>>{{0, TouchPhase::Began},
                                                                  {7, TouchPhase::Began},
                                                                  {0, TouchPhase::Moved},
                                                                  {0, TouchPhase::Ended}}));
  EXPECT_EQ(stage->activeTouches(), 1u);
}

TEST(Touches, WindowPointsMapThroughTheViewport) {
  Stage stage(1280, 720);
  stage.setViewport({0, 60, 1024, 576});
  Point p = stage.windowToStage(512, 348);
  EXPECT_DOUBLE_EQ(p.x, 640);
  EXPECT_DOUBLE_EQ(p.y, 360);
}

TEST(Events, ListenersMayRemoveThemselvesAndThrowingOnesAreSkipped) {
  EventDispatcher d;
  std::vector<int> order;
  platform::runtime::Scope subs;
  Subscription second;
  subs += d.addEventListener("x", [&](Event&) {
    order.push_back(1);
    second.reset();
  });
  second = d.addEventListener("x", [&](Event&) { order.push_back(2); });
  subs += d.addEventListener("x", [&](Event&) { throw std::runtime_error("listener fault"); });
  subs += d.addEventListener("x", [&](Event&) { order.push_back(4); });
  d.dispatchEventWith("x");
  d.dispatchEventWith("x");
  EXPECT_EQ(order, (std::vector<int>{1, 4, 1, 4}));
}

// A listener that removes itself (or is removed with the rest by dispose)
// keeps its own captures until it returns.
TEST(Events, ARemovedListenerFinishesWithItsCaptures) {
  struct Case {
    const char* what;
    std::function<void(EventDispatcher&, Subscription&)> remove;
  } cases[] = {
      {"by its subscription", [](EventDispatcher&, Subscription& s) { s.reset(); }},
      {"with every listener of the type",
       [](EventDispatcher& d, Subscription&) { d.removeEventListeners("x"); }},
      {"with every listener", [](EventDispatcher& d, Subscription&) { d.removeEventListeners(); }},
  };
  for (const auto& c : cases) {
    EventDispatcher d;
    std::string seen;
    auto sub = std::make_shared<Subscription>();
    auto text = std::make_shared<std::string>("still here");
    *sub = d.addEventListener("x", [&, sub, text](Event&) {
      c.remove(d, *sub);
      seen = *text;
    });
    text.reset();
    d.dispatchEventWith("x");
    EXPECT_EQ(seen, "still here") << c.what;
    EXPECT_FALSE(d.hasEventListener("x")) << c.what;
    EXPECT_FALSE(*sub) << c.what;
  }
}

// An object squashed to nothing (a pop-in tween's first frame) covers no
// point, so touches anywhere pass to what lies below it.
TEST(DisplayTree, ObjectScaledToNothingIsNotHit) {
  struct Case {
    const char* what;
    double scaleX, scaleY;
  } cases[] = {{"both scales 0", 0, 0}, {"width squashed", 0, 1}, {"height squashed", 1, 0}};
  for (const auto& c : cases) {
    auto stage = std::make_shared<Stage>(1280, 720);
    auto below = quadAt(0, 0, 1280, 720);
    auto squashed = quadAt(600, 300, 100, 100);
    squashed->scaleX = c.scaleX;
    squashed->scaleY = c.scaleY;
    stage->addChild(below);
    stage->addChild(squashed);
    EXPECT_EQ(stage->hitTest({10, 10}), below.get()) << c.what;
    EXPECT_EQ(stage->hitTest({600, 300}), below.get()) << c.what;
  }
}
