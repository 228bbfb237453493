#include "platform/ui/ScrollContainer.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/TouchCancel.h"

using namespace platform::display;
using namespace platform::ui;

namespace {

// A 100 x 100 view over a 300 x 1000 content, on a stage at (50, 50).
struct Fixture {
  Stage stage{400, 400};
  FrameScheduler scheduler;
  std::shared_ptr<ScrollContainer> view = std::make_shared<ScrollContainer>(scheduler);
  std::shared_ptr<Quad> body = std::make_shared<Quad>(300, 1000);
  int64_t now = 0;

  Fixture() {
    view->setPosition(50, 50);
    view->setSize(100, 100);
    view->content()->addChild(body);
    stage.addChild(view);
  }
  void touch(TouchPhase phase, double x, double y, int64_t id = 0) {
    stage.processTouch(id, phase, 50 + x, 50 + y, now);
  }
  // A drag from (x0, y0) to (x1, y1) in `steps` moves of `msPerStep` each.
  void drag(double x0, double y0, double x1, double y1, int steps, int64_t msPerStep,
            bool lift = true) {
    touch(TouchPhase::Began, x0, y0);
    for (int i = 1; i <= steps; ++i) {
      now += msPerStep;
      touch(TouchPhase::Moved, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    if (lift) touch(TouchPhase::Ended, x1, y1);
  }
  // Frames of 1/60 s until nothing moves (or ten seconds).
  int settle() {
    int frames = 0;
    while (view->isAnimating() && frames < 600) {
      scheduler.advanceTime(1.0 / 60);
      now += 16;
      ++frames;
    }
    return frames;
  }
  double v() const { return view->verticalScrollPosition(); }
  double h() const { return view->horizontalScrollPosition(); }
};

TEST(ScrollContainer, DragFollowsTheFingerAfterTheThresholdAndStretchesPastEdges) {
  Fixture f;
  EXPECT_DOUBLE_EQ(f.view->maxVerticalScrollPosition(), 900);
  EXPECT_DOUBLE_EQ(f.view->maxHorizontalScrollPosition(), 200);
  int scrolls = 0;
  auto sub = f.view->addEventListener(EVENT_SCROLL, [&](Event&) { ++scrolls; });

  f.touch(TouchPhase::Began, 50, 80);
  f.touch(TouchPhase::Moved, 50, 77);  // under the threshold
  EXPECT_FALSE(f.view->isDragging());
  EXPECT_EQ(f.v(), 0);
  f.touch(TouchPhase::Moved, 50, 70);  // the drag starts, following from y = 75
  EXPECT_TRUE(f.view->isDragging());
  EXPECT_DOUBLE_EQ(f.v(), 5);
  f.touch(TouchPhase::Moved, 50, 30);
  EXPECT_DOUBLE_EQ(f.v(), 45);
  EXPECT_DOUBLE_EQ(f.view->content()->y, -45);
  EXPECT_GT(scrolls, 0);
  // Pulled 55 points below the top edge: the content follows a third of it.
  f.touch(TouchPhase::Moved, 50, 130);
  EXPECT_NEAR(f.v(), -55 * f.view->elasticity, 1e-9);
  // The finger rests, then lets go: no throw, the content settles back to the edge.
  f.now += 500;
  f.touch(TouchPhase::Ended, 50, 130);
  EXPECT_TRUE(f.view->isAnimating());
  int frames = f.settle();
  EXPECT_LE(frames, static_cast<int>(f.view->bounceDuration * 60) + 2);
  EXPECT_DOUBLE_EQ(f.v(), 0);
}

TEST(ScrollContainer, ThrowsOnAndComesToRestInsideTheBounds) {
  struct Case {
    const char* name;
    double distance;  // finger travel upwards (content scrolls down)
    int64_t ms;       // over this time
    double startAt;
  };
  const Case cases[] = {
      {"gentle throw stops inside", 60, 60, 100},
      {"hard throw overshoots the end and bounces back", 90, 30, 800},
      {"hard throw back past the top bounces back", -90, 30, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.view->scrollToPosition(0, c.startAt);
    f.drag(50, 50, 50, 50 - c.distance, 6, c.ms / 6);
    double released = f.v();
    EXPECT_TRUE(f.view->isAnimating());
    double peak = released;
    int frames = 0;
    while (f.view->isAnimating() && frames < 600) {
      f.scheduler.advanceTime(1.0 / 60);
      peak = c.distance > 0 ? std::max(peak, f.v()) : std::min(peak, f.v());
      ++frames;
    }
    EXPECT_FALSE(f.view->isAnimating());
    EXPECT_GE(f.v(), 0);
    EXPECT_LE(f.v(), f.view->maxVerticalScrollPosition());
    // It went on past where it was let go, in the direction of the throw.
    if (c.distance > 0) {
      EXPECT_GT(peak, released + 10);
    } else {
      EXPECT_LT(peak, 0);  // elastic overshoot
    }
    if (c.startAt == 800) {
      EXPECT_GT(peak, 900);  // elastic overshoot
      EXPECT_DOUBLE_EQ(f.v(), 900);
    }
    if (c.distance < 0) {
      EXPECT_DOUBLE_EQ(f.v(), 0);
    }
  }
}

TEST(ScrollContainer, APressCatchesAThrow) {
  Fixture f;
  f.view->scrollToPosition(0, 300);
  f.drag(50, 90, 50, 10, 4, 10);
  f.scheduler.advanceTime(0.1);
  double caught = f.v();
  f.touch(TouchPhase::Began, 50, 50);
  EXPECT_FALSE(f.view->isAnimating());
  f.scheduler.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(f.v(), caught);
}

TEST(ScrollContainer, PagingSnapsToTheNearestPageOrTheNextOnAFlick) {
  struct Case {
    const char* name;
    double distance;  // leftwards finger travel in points; a page is 100
    int64_t ms;
    int startPage, expectedPage;
  };
  const Case cases[] = {
      {"slow short drag returns", 40, 600, 0, 0},
      {"slow long drag goes on", 60, 600, 0, 1},
      {"short flick turns the page", 25, 30, 0, 1},
      {"short flick back turns back", -25, 30, 1, 0},
      {"flick past the last page stays on it", 30, 30, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.view->verticalScrollPolicy = ScrollPolicy::Off;
    f.view->snapToPages = true;
    ASSERT_EQ(f.view->horizontalPageCount(), 3);
    f.view->scrollToPageIndex(c.startPage, 0);
    f.drag(50, 50, 50 - c.distance, 50, 5, c.ms / 5);
    f.settle();
    EXPECT_EQ(f.view->horizontalPageIndex(), c.expectedPage);
    EXPECT_DOUBLE_EQ(f.h(), c.expectedPage * 100.0);
    EXPECT_EQ(f.v(), 0);
  }
}

TEST(ScrollContainer, ScrollsToAPageAtOnceOrEased) {
  Fixture f;
  f.view->pageHeight = 250;  // the last page is short: 900 is the end
  EXPECT_EQ(f.view->verticalPageCount(), 5);
  f.view->scrollToPageIndex(0, 2);
  EXPECT_DOUBLE_EQ(f.v(), 500);
  f.view->scrollToPageIndex(0, 9, 0.4);  // clamped to the last page
  f.scheduler.advanceTime(0.2);
  EXPECT_GT(f.v(), 500);
  EXPECT_LT(f.v(), 900);
  f.scheduler.advanceTime(0.25);
  EXPECT_DOUBLE_EQ(f.v(), 900);
  EXPECT_EQ(f.view->verticalPageIndex(), 4);
  EXPECT_FALSE(f.view->isAnimating());
}

TEST(ScrollContainer, ADragCancelsThePressUnderTheFingerAndTakesTheTouch) {
  Fixture f;
  auto button = std::make_shared<Quad>(80, 40);
  button->setPosition(10, 10);
  f.view->content()->addChild(button);
  int cancels = 0, touchesAfterCancel = 0, touches = 0;
  auto s1 = button->addEventListener(EVENT_TOUCH_CANCEL, [&](Event&) { ++cancels; });
  auto s2 = button->addEventListener(EVENT_TOUCH, [&](Event&) {
    ++touches;
    if (cancels) ++touchesAfterCancel;
  });
  int cancelsAbove = 0;
  auto s3 = f.stage.addEventListener(EVENT_TOUCH_CANCEL, [&](Event&) { ++cancelsAbove; });

  // A small wobble is still a press: the button sees it all.
  f.drag(30, 30, 32, 33, 2, 10);
  EXPECT_EQ(cancels, 0);
  EXPECT_EQ(touches, 4);

  touches = 0;
  f.drag(30, 30, 30, 5, 5, 10);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(cancelsAbove, 0);  // stopped at the container that took the touch
  EXPECT_EQ(touchesAfterCancel, 0);
  EXPECT_GT(f.v(), 0);
  EXPECT_EQ(f.stage.activeTouches(), 0u);
}

TEST(ScrollContainer, AnEmptyPartOfTheViewStartsADrag) {
  Fixture f;
  f.body->setSize(100, 100);  // nothing to scroll
  f.view->verticalScrollPolicy = ScrollPolicy::On;
  EXPECT_EQ(f.stage.hitTest({50 + 50, 50 + 150}), &f.stage);  // below the view: not it
  f.drag(50, 50, 50, 80, 3, 10);
  EXPECT_LT(f.v(), 0);  // stretched though there is nothing to scroll
  f.settle();
  EXPECT_DOUBLE_EQ(f.v(), 0);
}

// A change of the farthest positions is told, by a new content size or view
// size alike; a size that leaves them as they were is not.
TEST(ScrollContainer, AChangeOfTheScrollRangeIsTold) {
  Fixture f;
  int told = 0;
  auto sub = f.view->addEventListener(EVENT_SCROLL_RANGE, [&](Event&) { ++told; });
  struct Step {
    const char* what;
    std::function<void()> act;
    int told;
  } steps[] = {
      {"a content set as large as it draws", [&] { f.view->setContentSize(300, 1000); }, 0},
      {"a wider content", [&] { f.view->setContentSize(500, 1000); }, 1},
      {"the same again", [&] { f.view->setContentSize(500, 1000); }, 0},
      {"a larger view", [&] { f.view->setSize(200, 100); }, 1},
      {"a content the view holds whole, twice",
       [&] {
         f.view->setContentSize(50, 50);
         f.view->setContentSize(80, 80);
       },
       1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    told = 0;
    s.act();
    EXPECT_EQ(told, s.told);
  }
  EXPECT_DOUBLE_EQ(f.view->maxHorizontalScrollPosition(), 0);
}

}  // namespace
