/*
 * Builds small display trees by hand, with no renderer, and checks where their objects lie, which
 * one a point hits, how events and touches travel, and what the child lists hold after edits. Most
 * trees hang quads and sprites under a stage, because hit tests and touches enter there and run
 * down to the children. Results are compared by pointer, so a test passes only if the very same
 * object comes back. A listener lasts as long as the subscription returned for it, so each test
 * either detaches that or keeps it. Table cases sharing one tree set every property they depend
 * on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Scope.h"

using namespace platform::display;

namespace {
// The size is in the quad's own coordinates and the position in its parent's, so quadAt(50, 50,
// 100, 100) covers 50 to 150 on both axes while its parent is untransformed.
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
  // The pivot is the local point that lands on the quad's position: x then runs from 10 - 10 = 0
  // to 20 inside outer, while y still starts at 10.
  q->pivotX = 10;
  outer->addChild(q);
  // With no target space given, the bounds come out in the outermost coordinates: x is 100 + 2 *
  // 0, y is 50 + 2 * 10, and the 20 by 10 size doubles.
  EXPECT_EQ(q->getBounds(nullptr), (Rect{100, 70, 40, 20}));
  EXPECT_EQ(outer->localBounds(), (Rect{0, 10, 20, 10}));
  // Local x 10 is the pivot itself, so it maps to 10 in outer and 100 + 2 * 10 = 120 globally. The
  // way back divides by the scale, hence the tolerance below.
  Point g = q->localToGlobal({10, 0});
  EXPECT_DOUBLE_EQ(g.x, 120);
  EXPECT_DOUBLE_EQ(g.y, 70);
  Point back = q->globalToLocal(g);
  EXPECT_NEAR(back.x, 10, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayTree, SettingWidthScalesAndNegativeScaleKeepsSize) {
  auto q = quadAt(0, 0, 50, 20);
  // Width is not stored apart from scale: asking for 100 on a quad 50 wide sets scaleX to 100 / 50
  // = 2. A mirrored quad must still report a positive width.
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
    // Both quads cover 75,75, since one spans 0 to 100 and the other 50 to 150, so the two flags
    // alone decide which of them answers.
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
    // Both flags are set for each case because the tree is shared; otherwise a case would inherit
    // what the one before it switched off.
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
  // The quad inside stays touchable and does cover 5,5. The flag on its parent is enough to keep
  // the search out of the whole branch.
  group->touchable = false;
  EXPECT_EQ(stage->hitTest({5, 5}), stage.get());
}

TEST(DisplayTree, StageEventsReachTheWholeSubtree) {
  auto stage = std::make_shared<Stage>(1280, 720);
  auto group = std::make_shared<Sprite>();
  auto leaf = quadAt(0, 0, 1, 1);
  // The leaf joins the group before the group is on the stage, so the later addChild and
  // removeFromParent act on the parent only and the leaf must hear of both through it.
  group->addChild(leaf);
  std::vector<std::string> heard;
  leaf->addEventListener(EVENT_ADDED_TO_STAGE, [&](Event&) { heard.push_back("leaf+"); }).detach();
  leaf->addEventListener(EVENT_REMOVED_FROM_STAGE, [&](Event&) { heard.push_back("leaf-"); })
      .detach();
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
  // No removal is asked for first: adding to a new parent takes the child out of the old one, so a
  // child is never in two lists.
  b->addChild(q);
  EXPECT_EQ(a->numChildren(), 0);
  EXPECT_EQ(q->parent(), b.get());
  a->addChild(b);
  // a already holds b, so taking a in would make each the ancestor of the other, and any walk up
  // or down the tree would not end.
  EXPECT_THROW(b->addChild(a), std::invalid_argument);
}

TEST(Touches, PhasesFollowTheObjectFirstTouchedAndBubble) {
  auto stage = std::make_shared<Stage>(1280, 720);
  auto group = std::make_shared<Sprite>();
  auto button = quadAt(10, 10, 50, 50);
  group->addChild(button);
  stage->addChild(group);
  std::vector<std::pair<int64_t, TouchPhase>> onGroup;
  group
      ->addEventListener(EVENT_TOUCH,
                         [&](Event& e) {
                           auto& te = static_cast<TouchEvent&>(e);
                           // The listener sits on the group but asks for touches on the button, so
                           // an entry shows both that the event bubbled up and that the touch kept
                           // its target.
                           if (const Touch* t = te.getTouch(button.get()))
                             onGroup.emplace_back(t->id, t->phase);
                         })
      .detach();
  stage->processTouch(0, TouchPhase::Began, 20, 20, 0);
  stage->processTouch(7, TouchPhase::Began, 30, 30, 0);
  stage->processTouch(0, TouchPhase::Moved, 900, 600, 1);  // outside, still the button's
  stage->processTouch(0, TouchPhase::Ended, 900, 600, 2);
  stage->processTouch(0, TouchPhase::Moved, 20, 20, 3);  // touch is over: ignored
  EXPECT_EQ(onGroup, (std::vector<std::pair<int64_t, TouchPhase>>{{0, TouchPhase::Began},
                                                                  {7, TouchPhase::Began},
                                                                  {0, TouchPhase::Moved},
                                                                  {0, TouchPhase::Ended}}));
  // Touch 7 began and never ended, so it is still held; touch 0 is gone, and its late move did not
  // bring it back.
  EXPECT_EQ(stage->activeTouches(), 1u);
}

TEST(Touches, WindowPointsMapThroughTheViewport) {
  Stage stage(1280, 720);
  stage.setViewport({0, 60, 1024, 576});
  // The viewport's corner is subtracted before scaling by 1280 / 1024 = 1.25: 512 * 1.25 = 640 and
  // (348 - 60) * 1.25 = 360.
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
    // This runs during the dispatch, before the second listener's turn, so 2 must be missing even
    // from the first round. In the second round the subscription is already empty and resetting it
    // again changes nothing.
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
      // The closure running here owns its own subscription and text, so removal drops the
      // registration that keeps it. The read on the next line works only if the dispatcher holds
      // the closure until it returns.
      c.remove(d, *sub);
      seen = *text;
    });
    // Leaves the listener's capture as the sole owner of the string; with a second owner here the
    // test would pass even if the captures died early.
    text.reset();
    d.dispatchEventWith("x");
    EXPECT_EQ(seen, "still here") << c.what;
    EXPECT_FALSE(d.hasEventListener("x")) << c.what;
    // The subscription must read as ended even where the dispatcher, not the subscription, did the
    // removing.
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
    // This is the squashed object's own position, the one point left of it when both scales are 0;
    // 10,10 lies well away from it.
    EXPECT_EQ(stage->hitTest({600, 300}), below.get()) << c.what;
  }
}

namespace {
std::vector<std::string> childNames(const Container& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.numChildren(); ++i) out.push_back(c.getChildAt(i)->name);
  return out;
}

// A box of children named "0", "1", ...; every "removed" a child hears is
// logged with its name.
struct Box {
  using Handle = decltype(std::declval<EventDispatcher&>().addEventListener("", nullptr));
  std::shared_ptr<Sprite> box = std::make_shared<Sprite>();
  std::vector<DisplayObjectPtr> kids;
  std::vector<std::string> removed;
  // Declared last so that it is destroyed first: the listeners are gone before the list of names
  // they write to.
  std::vector<Handle> listening;
  explicit Box(int n) {
    for (int i = 0; i < n; ++i) {
      auto kid = std::make_shared<Sprite>();
      kid->name = std::to_string(i);
      // The listener holds a raw pointer because a shared one would make the kid own itself
      // through its own listener. It also holds this, so a Box must stay where it was built.
      listening.push_back(kid->addEventListener(
          EVENT_REMOVED, [this, raw = kid.get()](Event&) { removed.push_back(raw->name); }));
      kids.push_back(box->addChild(kid));
    }
  }
};
}  // namespace

TEST(DisplayTree, RemovalsKeepOrderIndicesAndRemovedEvents) {
  struct Case {
    const char* what;
    std::function<void(Box&)> run;
    std::vector<std::string> removed;  // in the order heard
    std::vector<std::string> left;
  } cases[] = {
      {"oldest first",
       [](Box& b) {
         for (int i = 0; i < 3; ++i) b.box->removeChild(b.kids[size_t(i)]);
       },
       {"0", "1", "2"},
       {"3", "4", "5"}},
      {"newest first",
       [](Box& b) {
         for (int i = 5; i >= 3; --i) b.box->removeChild(b.kids[size_t(i)]);
       },
       {"5", "4", "3"},
       {"0", "1", "2"}},
      {"the middle, then its neighbours",
       [](Box& b) {
         for (int i : {2, 3, 1}) b.box->removeChild(b.kids[size_t(i)]);
       },
       {"2", "3", "1"},
       {"0", "4", "5"}},
      {"all", [](Box& b) { b.box->removeChildren(); }, {"5", "4", "3", "2", "1", "0"}, {}},
      {"a range", [](Box& b) { b.box->removeChildren(1, 3); }, {"3", "2", "1"}, {"0", "4", "5"}},
      {"a range to the end",
       [](Box& b) { b.box->removeChildren(4, -1); },
       {"5", "4"},
       {"0", "1", "2", "3"}},
      {"an empty range",
       [](Box& b) { b.box->removeChildren(3, 2); },
       {},
       {"0", "1", "2", "3", "4", "5"}},
      {"a range whose listener takes the next one",
       [](Box& b) {
         // The range goes from its end to its start, so kid 3 leaves first and takes kid 2 with
         // it, leaving 0, 1, 4, 5. Going on by bare index would now find kid 4 at index 2 and
         // remove it by mistake.
         b.listening.push_back(b.kids[3]->addEventListener(
             EVENT_REMOVED, [&b](Event&) { b.box->removeChild(b.kids[2]); }));
         b.box->removeChildren(1, 3);
       },
       {"3", "2", "1"},
       {"0", "4", "5"}},
  };
  for (const auto& c : cases) {
    Box b(6);
    c.run(b);
    EXPECT_EQ(b.removed, c.removed) << c.what;
    EXPECT_EQ(childNames(*b.box), c.left) << c.what;
    for (auto& kid : b.kids) {
      // Removed kids are checked too: a negative index must go with no parent, and any other index
      // must lead back to the same kid.
      int at = b.box->getChildIndex(kid.get());
      if (at < 0) {
        EXPECT_EQ(kid->parent(), nullptr) << c.what;
      } else {
        EXPECT_EQ(b.box->getChildAt(at), kid) << c.what;
      }
    }
  }
  Box b(2);
  // As the last index -1 stands for the end of the list, but as the first it is out of range.
  EXPECT_THROW(b.box->removeChildren(-1, 1), std::out_of_range);
}

TEST(DisplayTree, ChildrenStayInOrderThroughAnyMixOfChanges) {
  // Against a plain vector: inserts and removals anywhere, moves, reads of
  // the whole list, and the long runs at the front and back that a log and
  // a list make.
  auto box = std::make_shared<Sprite>();
  std::vector<DisplayObjectPtr> expected;
  // The fixed seed gives the same sequence on each run, so a failing step number can be reached
  // again.
  std::mt19937 rng(5);
  auto pick = [&](size_t n) { return n ? size_t(rng() % n) : 0; };
  int made = 0;
  for (int step = 0; step < 4000; ++step) {
    const unsigned op = rng() % 10;
    const size_t n = expected.size();
    // An empty list forces an insert, so the branches below can rely on at least one child, as n -
    // 1 and expected[at] need.
    if (op < 3 || n == 0) {
      auto kid = std::make_shared<Sprite>();
      kid->name = std::to_string(made++);
      size_t at = op == 0 ? n : op == 1 ? 0 : pick(n + 1);
      box->addChildAt(kid, int(at));
      expected.insert(expected.begin() + std::ptrdiff_t(at), kid);
    } else if (op < 7) {
      size_t at = op == 3 ? 0 : op == 4 ? n - 1 : pick(n);
      box->removeChild(expected[at]);
      expected.erase(expected.begin() + std::ptrdiff_t(at));
    } else if (op == 7) {
      size_t from = pick(n), to = pick(n);
      box->setChildIndex(expected[from], int(to));
      // The target index counts in the list with the child already taken out, so the model erases
      // before it inserts. The pointer is copied first because the erase removes its slot.
      auto kid = expected[from];
      expected.erase(expected.begin() + std::ptrdiff_t(from));
      expected.insert(expected.begin() + std::ptrdiff_t(to), kid);
    } else if (op == 8 && step % 7 == 0) {
      const auto children = box->children();
      ASSERT_EQ(std::vector<DisplayObjectPtr>(children.begin(), children.end()), expected) << step;
    } else if (op == 9 && n > 4 && step % 5 == 0) {
      // Both ends are inclusive and last stays below n: with n = 10 and first = 7, last is at most
      // 7 + 2 = 9. The n > 4 test also keeps the unsigned n - 2 from wrapping.
      size_t first = pick(n - 2), last = first + pick(std::min<size_t>(n - first, 40));
      box->removeChildren(int(first), int(last));
      expected.erase(expected.begin() + std::ptrdiff_t(first),
                     expected.begin() + std::ptrdiff_t(last) + 1);
    }
    ASSERT_EQ(box->numChildren(), int(expected.size())) << step;
    // Comparing every child in both directions is slow on a long list, so it is done now and then,
    // but at each step while the list is short and its ends are close together.
    if (step % 50 == 0 || expected.size() < 8) {
      for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(box->getChildAt(int(i)), expected[i]) << step;
        ASSERT_EQ(box->getChildIndex(expected[i].get()), int(i)) << step;
      }
    }
  }
  std::vector<DisplayObjectPtr> drawn;
  // What render and bounds walk over, through the public list.
  for (auto& c : box->children()) drawn.push_back(c);
  EXPECT_EQ(drawn, expected);
}
