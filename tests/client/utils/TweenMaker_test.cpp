/*
 * Runs scripted and built-in animations against quads on a test stage whose clock moves only
 * through advance(), in milliseconds, while script intervals are in seconds. Scripts come from a
 * document reached through a static provider, are started by name or from a step list, and are
 * tracked by an id that can be queried or removed. Transitions add or remove a child while
 * blocking its touches, and must hand back what they borrowed even when cut short. The last tests
 * cover number formatting and labels that count towards a value. Scheduler, target lifetime and
 * completion callbacks are checked together because each can end an animation.
 */
#include "client/utils/TweenMaker.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "client/objects/StageFixture.h"
#include "client/utils/StringFomart.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Trace.h"

using namespace platform::display;
using quorvel::utils::StringFomart;
using quorvel::utils::TweenMaker;

namespace {

// A label as the counting tween sees one.
struct FakeLabel {
  std::string value;
  // Each text set is kept in order, so a test can inspect the intermediate values of a count and
  // not just its final one.
  std::vector<std::string> shown;
  const std::string& text() const { return value; }
  void setText(const std::string& s) {
    value = s;
    shown.push_back(s);
  }
};

class TweenMakerTest : public motion_test::StageFixture {
 protected:
  TweenMakerTest() {
    // Target 0 has two timed steps that run one after the other, 0.2 s and 0.3 s, while target 1
    // has a single step of 0.3 s alongside them. The repeated name is there to be passed over: its
    // 9 s step would keep the script running far beyond the times the tests expect. The last
    // script is cut off in the middle of its JSON.
    doc.load_string(R"(<tweens>
      <t name="TwoTargets">[
        {"object":0,"interval":0.2,"animation":[{"property":"x","targetValue":100}]},
        {"object":0,"interval":0.3,"animation":[{"property":"x","targetValue":200}]},
        {"object":1,"interval":0.3,"animation":[{"property":"y","targetValue":50}]},
        {"object":0,"interval":0,"animation":[{"property":"alpha","targetValue":0.5}]},
        {"object":5,"interval":0.1,"animation":[{"property":"y","targetValue":9}]},
        {"interval":0.1,"animation":[{"property":"rotation","targetValue":1},
                                     {"property":"nothing","targetValue":3}]}
      ]</t>
      <t name="TwoTargets">[{"interval":9}]</t>
      <t name="OnlyInstant">[{"interval":0,"animation":[{"property":"x","targetValue":7}]}]</t>
      <t name="Broken">[{"interval":</t>
    </tweens>)");
    TweenMaker::setScriptDocument([this] { return &doc; });
    a = std::make_shared<Quad>(10, 10);
    b = std::make_shared<Quad>(10, 10);
    stage().addChild(a);
    stage().addChild(b);
  }
  // The provider captures this fixture and the setting is static, so it has to be cleared before
  // the document it points to is destroyed.
  ~TweenMakerTest() override { TweenMaker::setScriptDocument(nullptr); }

  pugi::xml_document doc;
  std::shared_ptr<Quad> a, b;
};

}  // namespace

TEST_F(TweenMakerTest, ScriptChainsPerTargetAndEndsWithTheHighestIndexedTarget) {
  std::vector<uint32_t> ended;
  uint32_t id =
      TweenMaker::makeTweensByName({a, b}, "TwoTargets", [&](uint32_t i) { ended.push_back(i); });
  ASSERT_NE(id, 0u);
  // The instant step takes effect at the start, whatever its place.
  EXPECT_EQ(a->alpha, 0.5);
  advance(200);
  EXPECT_NEAR(a->x, 100, 1e-9);
  EXPECT_TRUE(ended.empty());
  advance(110);  // b's one step (0.3 s) is over: the script ends; a stops where it is
  EXPECT_EQ(ended, std::vector<uint32_t>{id});
  EXPECT_EQ(b->y, 50);
  EXPECT_FALSE(TweenMaker::isRunning(id));
  // At 310 ms target a is 110 ms into its second step, so it rests somewhere between 100 and 200.
  // The long advance afterwards shows that its remaining steps left the scheduler with the script.
  const double stoppedAt = a->x;
  EXPECT_GT(stoppedAt, 100);
  EXPECT_LT(stoppedAt, 200);
  advance(1000);
  EXPECT_EQ(a->x, stoppedAt);
  EXPECT_EQ(b->rotation, 0);  // the index 5 step was skipped, not applied to b
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(TweenMakerTest, RemoveStopsEveryTargetAndUnknownIdsAreIgnored) {
  int ends = 0;
  uint32_t id = TweenMaker::makeTweensByName({a, b}, "TwoTargets", [&](uint32_t) { ++ends; });
  advance(100);
  TweenMaker::removeTween(id);
  const double ax = a->x, by = b->y;
  advance(1000);
  EXPECT_EQ(a->x, ax);
  EXPECT_EQ(b->y, by);
  // Removal is not completion: the end callback stays silent even though far more time passes than
  // the script needs.
  EXPECT_EQ(ends, 0);
  // Removing an id a second time must be as harmless as removing one that was never given out.
  TweenMaker::removeTween(id);
  TweenMaker::removeTween(12345);
  EXPECT_FALSE(scheduler().containsTweens(a.get()));
}

TEST_F(TweenMakerTest, ATargetRemovedFromTheStageMidScriptStillEnds) {
  int ends = 0;
  TweenMaker::makeTweensByName({a, b}, "TwoTargets", [&](uint32_t) { ++ends; });
  advance(100);
  // The fixture's own pointer keeps b alive, so leaving the stage does not stop its tween, which
  // reaches 50 after 0.3 s.
  b->removeFromParent();
  advance(300);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(b->y, 50);
}

TEST_F(TweenMakerTest, AScriptWhoseEndingTargetIsGoneEndsInsteadOfWaitingForEver) {
  int ends = 0;
  uint32_t id = TweenMaker::makeTweensByName({a, b}, "TwoTargets", [&](uint32_t) { ++ends; });
  advance(100);
  b->removeFromParent();
  // Nothing else may keep b alive here, the scheduler included. Only 120 ms have passed by the
  // next check, well short of the 300 ms the step needs, so the end can come only from the lost
  // target.
  b.reset();  // the last holder lets go
  advance(20);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(TweenMaker::isRunning(id));
  const double ax = a->x;
  advance(500);
  EXPECT_EQ(a->x, ax);
}

TEST_F(TweenMakerTest, AScriptWhoseEndingTweensAnotherScriptRemovedEndsAndLeavesTheScheduler) {
  // b is shared: removing the second script takes every tween of b off the
  // scheduler, the first script's ending chain among them.
  int firstEnds = 0;
  uint32_t first =
      TweenMaker::makeTweensByName({a, b}, "TwoTargets", [&](uint32_t) { ++firstEnds; });
  // Step indices count within the list passed to the same call, so object 0 is b here although it
  // was target 1 in the first script.
  uint32_t second = TweenMaker::makeTweens({b}, {{0, 5, {{"x", 30}}}});
  advance(100);
  TweenMaker::removeTween(second);
  advance(20);
  EXPECT_EQ(firstEnds, 1);
  EXPECT_FALSE(TweenMaker::isRunning(first));
  EXPECT_EQ(scheduler().size(), 0u) << "no watcher left behind while b lives";
  const double ax = a->x;
  advance(500);
  EXPECT_EQ(a->x, ax);
  EXPECT_EQ(firstEnds, 1);
}

TEST_F(TweenMakerTest, UnknownBadOrEmptyScriptsRunNothingAndAnInstantOneStillEnds) {
  platform::runtime::TraceCapture traces;
  int ends = 0;
  auto count = [&](uint32_t) { ++ends; };
  EXPECT_EQ(TweenMaker::makeTweensByName({a}, "Missing", count), 0u);
  EXPECT_EQ(TweenMaker::makeTweensByName({a}, "Broken", count), 0u);
  // A script that cannot be parsed leaves a trace with its name in quotes, besides returning id 0.
  EXPECT_TRUE(traces.contains("\"Broken\""));
  EXPECT_EQ(TweenMaker::makeTweensByName({}, "TwoTargets", count), 0u);
  EXPECT_EQ(TweenMaker::makeTweens({a}, {}, count), 0u);
  advance(100);
  EXPECT_EQ(ends, 0);

  // An instant script still gets a real id, and its value is in place before any time passes.
  uint32_t id = TweenMaker::makeTweensByName({a}, "OnlyInstant", count);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(a->x, 7);
  advance(20);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(TweenMaker::isRunning(id));
}

TEST_F(TweenMakerTest, AStepListOnOneTarget) {
  int ends = 0;
  // An empty list returns false because nothing was animated, yet the callback runs before the
  // call returns, so a caller waiting for it is not left hanging.
  EXPECT_FALSE(TweenMaker::makeTween(a, {}, [&] { ++ends; }));
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(TweenMaker::makeTween(a, {{0, 5, {{"y", 3}}}}, [&] { ++ends; }));
  EXPECT_EQ(a->y, 3);  // a single step is set at once, whatever its interval
  EXPECT_EQ(ends, 2);

  TweenMaker::Steps shake;
  // These steps use the short form, with the property written beside the interval instead of in an
  // animation list.
  ASSERT_TRUE(TweenMaker::parseSteps(
      R"([{"interval":0,"y":0},{"interval":0.04,"y":4},{"interval":0.04,"y":-2}])", shake,
      "shake"));
  EXPECT_TRUE(TweenMaker::makeTween(a, shake, [&] { ++ends; }));
  EXPECT_EQ(a->y, 0);
  // The first step takes no time, so y reaches 4 at 40 ms and would reach -2 at 80 ms. The
  // callback must still be silent at 40 ms and have run by 90 ms.
  advance(40);
  EXPECT_NEAR(a->y, 4, 1e-9);
  EXPECT_EQ(ends, 2);
  advance(50);
  EXPECT_NEAR(a->y, -2, 1e-9);
  EXPECT_EQ(ends, 3);
}

TEST_F(TweenMakerTest, TransitionsEndStatesAndTheirLateCompletions) {
  auto parent = std::make_shared<Sprite>();
  stage().addChild(parent);
  // The time is the tween's length in seconds and alpha is the value the child is left with.
  // Zooming out removes the child without fading it, so its alpha stays 1.
  struct Case {
    const char* name;
    bool adds;
    double time;
    double alpha;
  };
  const Case cases[] = {{"fadeIn", true, 0.5, 1},
                        {"fadeOut", false, 0.5, 0},
                        {"zoomIn", true, 0.35, 1},
                        {"zoomOut", false, 0.35, 1}};
  for (const auto& c : cases) {
    auto child = std::make_shared<Quad>(40, 20);
    child->x = 100;
    child->y = 50;
    if (!c.adds) parent->addChild(child);
    bool done = false;
    auto cb = [&] { done = true; };
    std::string n = c.name;
    bool started = n == "fadeIn"    ? TweenMaker::addChildByFadeIn(parent, child, cb)
                   : n == "fadeOut" ? TweenMaker::removeChildByFadeOut(child, cb)
                   : n == "zoomIn"  ? TweenMaker::addChildByZoomIn(parent, child, cb)
                                    : TweenMaker::removeChildByZoomOut(child, cb);
    ASSERT_TRUE(started) << n;
    EXPECT_FALSE(child->takesTouches()) << n;
    EXPECT_NE(child->transition(), nullptr) << n;
    // For a fade this stops at 510 ms, after the 0.5 s tween but before the completion at 600 ms,
    // and the next advance lands at 610 ms. A zoom is sampled at 360 ms and 460 ms in the same
    // way.
    advance(static_cast<int64_t>(c.time * 1000) + 10);
    EXPECT_FALSE(done) << n << ": the completion comes 0.1 s after the tween";
    EXPECT_TRUE(child->takesTouches()) << n;
    EXPECT_EQ(child->transition(), nullptr) << n;
    advance(100);
    EXPECT_TRUE(done) << n;
    EXPECT_EQ(child->parent() == parent.get(), c.adds) << n;
    EXPECT_DOUBLE_EQ(child->alpha, c.alpha) << n;
    // Scale, place and pivot must read as before the transition, whichever way the child went.
    EXPECT_DOUBLE_EQ(child->scaleX, 1) << n;
    EXPECT_DOUBLE_EQ(child->x, 100) << n;
    EXPECT_EQ(child->pivotX, 0) << n;
  }
}

TEST_F(TweenMakerTest, ATransitionCutShortDoesNotLeaveItsChildUntouchable) {
  // A screen or scene hidden while it fades in takes the fade-in's tween off
  // the scheduler; what it fades with next gives back the touchability the
  // child had before either.
  auto parent = std::make_shared<Sprite>();
  stage().addChild(parent);
  // Both starting values are needed, since a transition that simply set touchable to true at its
  // end would pass with the first alone.
  for (bool touchable : {true, false}) {
    auto child = std::make_shared<Quad>(10, 10);
    child->touchable = touchable;
    ASSERT_TRUE(TweenMaker::addChildByFadeIn(parent, child));
    advance(200);
    // This takes the tween away without letting it finish, so the block it placed is still on the
    // child when the next transition starts.
    scheduler().removeTweens(child.get());
    ASSERT_TRUE(TweenMaker::removeChildByFadeOut(child));
    advance(700);
    EXPECT_EQ(child->touchable, touchable);
    EXPECT_EQ(child->touchBlocks(), 0);
    ASSERT_TRUE(TweenMaker::addChildByZoomIn(parent, child));
    advance(100);
    scheduler().removeTweens(child.get());
    ASSERT_TRUE(TweenMaker::addChildByFadeIn(parent, child));
    advance(700);
    EXPECT_EQ(child->touchable, touchable);
    // With no block left, whether the child takes touches depends on its own flag alone.
    EXPECT_EQ(child->takesTouches(), touchable);
    EXPECT_EQ(child->touchBlocks(), 0);
  }
}

TEST_F(TweenMakerTest, WhatTheOwnerSetsOnTouchableDuringATransitionStands) {
  // A screen that turns its own touches off while it fades in keeps them
  // off: the transition's block is its own, not a copy of the flag.
  auto parent = std::make_shared<Sprite>();
  parent->setPosition(500, 500);  // clear of the fixture's quads
  stage().addChild(parent);
  auto child = std::make_shared<Quad>(10, 10);
  ASSERT_TRUE(TweenMaker::addChildByFadeIn(parent, child));
  advance(100);
  // The owner changes the flag at 100 ms, inside the fade. A transition that saved the flag at its
  // start and wrote it back would undo this.
  child->touchable = false;
  advance(600);
  EXPECT_FALSE(child->touchable);
  EXPECT_EQ(child->touchBlocks(), 0);
  // The child covers 500 to 510 on both axes, so the point lies inside it, and the hit falls
  // through to the stage only because touches are off.
  EXPECT_EQ(stage().hitTest({505, 505}), &stage());
  child->touchable = true;
  EXPECT_EQ(stage().hitTest({505, 505}), child.get());
  ASSERT_TRUE(TweenMaker::removeChildByZoomOut(child));
  EXPECT_EQ(stage().hitTest({505, 505}), &stage()) << "blocked while it zooms";
}

TEST_F(TweenMakerTest, ATransitionStartedOverAnotherCutsItAndItsCompletionNeverComes) {
  auto parent = std::make_shared<Sprite>();
  stage().addChild(parent);
  auto child = std::make_shared<Quad>(40, 20);
  child->setPosition(100, 50);
  int firstDone = 0, secondDone = 0;
  ASSERT_TRUE(TweenMaker::addChildByZoomIn(parent, child, [&] { ++firstDone; }));
  advance(100);
  ASSERT_TRUE(TweenMaker::addChildByFadeIn(parent, child, [&] { ++secondDone; }));
  // The zoom gave back its block, pivot, place and scale at once.
  EXPECT_EQ(child->touchBlocks(), 1);
  EXPECT_EQ(child->pivotX, 0);
  EXPECT_DOUBLE_EQ(child->x, 100);
  EXPECT_DOUBLE_EQ(child->scaleX, 1);
  // Long enough for both completions to have come due, so a zero for the first means that it was
  // dropped and not merely late.
  advance(1000);
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  EXPECT_DOUBLE_EQ(child->alpha, 1);
  EXPECT_TRUE(child->takesTouches());
  EXPECT_EQ(scheduler().size(), 0u);
}

TEST_F(TweenMakerTest, AZoomOverAnotherStillPutsTheChildBackWhereItWas) {
  auto parent = std::make_shared<Sprite>();
  stage().addChild(parent);
  // The second transition starts while the first has the child's geometry altered. If it took
  // those values for the child's resting state, the child would end displaced or scaled.
  for (bool cut : {false, true}) {
    auto child = std::make_shared<Quad>(40, 20);
    child->x = 100;
    child->y = 50;
    ASSERT_TRUE(TweenMaker::addChildByZoomIn(parent, child));
    advance(100);
    // Closed while it zooms in, or its zoom taken off and zoomed in again.
    if (cut) {
      scheduler().removeTweens(child.get());
      ASSERT_TRUE(TweenMaker::addChildByZoomIn(parent, child));
    } else {
      ASSERT_TRUE(TweenMaker::removeChildByZoomOut(child));
    }
    advance(600);
    EXPECT_DOUBLE_EQ(child->x, 100) << cut;
    EXPECT_DOUBLE_EQ(child->y, 50) << cut;
    EXPECT_EQ(child->pivotX, 0) << cut;
    EXPECT_DOUBLE_EQ(child->scaleX, 1) << cut;
    EXPECT_DOUBLE_EQ(child->alpha, 1) << cut;
    // When the cut zoom is repeated the child stays in its parent, while zooming out takes it
    // away.
    EXPECT_EQ(child->parent() == parent.get(), cut);
  }
}

TEST_F(TweenMakerTest, FadeOutOfATweenedChildDoesNothingWhileZoomOutProceeds) {
  auto parent = std::make_shared<Sprite>();
  auto child = std::make_shared<Quad>(10, 10);
  parent->addChild(child);
  // A tween from elsewhere is already running on the child. The fade-out declines, returning false
  // and dropping its callback, but the zoom-out goes ahead and completes.
  scheduler().tween(child, 5, {{"x", 10}});
  bool faded = false, zoomed = false;
  EXPECT_FALSE(TweenMaker::removeChildByFadeOut(child, [&] { faded = true; }));
  EXPECT_TRUE(TweenMaker::removeChildByZoomOut(child, [&] { zoomed = true; }));
  advance(500);
  EXPECT_FALSE(faded);
  EXPECT_TRUE(zoomed);
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_FALSE(TweenMaker::removeChildByFadeOut(child));  // no parent any more
}

// Text must be the shortest run of digits that reads back as the same double, padded with zeros
// where the number is large. That is why 123456789012345678 ends in 680: the double cannot hold
// the final digits.
TEST(TweenMakerNumberText, IntegersExactAndRealsWithoutExponent) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1500, "1500"},
      {-42, "-42"},
      {1e15, "1000000000000000"},
      {123456789012345678.0, "123456789012345680"},
      {2.5, "2.5"},
      {1.0 / 3, "0.3333333333333333"},  // every digit that reads back the same
      {0.000025, "0.000025"},
      {0.1 + 0.2, "0.30000000000000004"},
  };
  for (const auto& c : cases) EXPECT_EQ(TweenMaker::numberText(c.value), c.text) << c.text;
}

TEST_F(TweenMakerTest, NumberLabelCountsInWholeNumbersAndEmptyLabelsJump) {
  auto empty = std::make_shared<FakeLabel>();
  // An empty label offers no number to start from, so the target is shown at once, without any
  // time passing.
  TweenMaker::makeNumLabelTween(empty, 2.5);
  EXPECT_EQ(empty->value, "2.5");
  empty->value.clear();
  TweenMaker::makeNumLabelTween(empty, 1e15);
  EXPECT_EQ(empty->value, "1000000000000000");

  auto label = std::make_shared<FakeLabel>();
  label->value = "1,000";
  // The label's text has to be turned back into a number before counting can start: "1,000"
  // becomes 1000, and each step is formatted again on its way out, ending in "2,000".
  TweenMaker::makeNumLabelTween(label, 2000, StringFomart::moneyFormat, [](const std::string& s) {
    return StringFomart::moneyUnformat(s);
  });
  advance(250);
  ASSERT_FALSE(label->shown.empty());
  // Taken in mid-count, the texts shown so far must hold no decimal point, although a tween
  // between 1000 and 2000 passes through fractions.
  for (const auto& s : label->shown) EXPECT_EQ(s.find('.'), std::string::npos) << s;
  advance(300);
  EXPECT_EQ(label->value, "2,000");
}
