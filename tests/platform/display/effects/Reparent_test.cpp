/*
 * Checks that moving a display object to another parent keeps its corners at the same global
 * points, and that a move which cannot work is refused.
 */
#include "platform/display/Reparent.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

using namespace platform::display;

TEST(Reparent, TheObjectKeepsItsPlaceOnTheScreen) {
  auto stage = std::make_shared<Stage>(1280, 720);
  auto from = std::make_shared<Sprite>();
  from->setPosition(100, 50);
  from->rotation = std::numbers::pi / 6;
  from->setScale(2);
  struct Case {
    const char* what;
    double x, y, scale, rotation;
  } targets[] = {
      {"moved", 300, 400, 1, 0},
      {"scaled and turned", -40, 10, 0.5, -std::numbers::pi / 3},
      {"mirrored", 700, 20, 1, 0},
  };
  for (const auto& t : targets) {
    auto to = std::make_shared<Sprite>();
    to->setPosition(t.x, t.y);
    to->setScale(t.scale);
    to->rotation = t.rotation;
    // Has to follow setScale, so that only the x axis is flipped.
    if (std::string(t.what) == "mirrored") to->scaleX = -1;
    auto q = std::make_shared<Quad>(40, 20);
    q->setPosition(30, 15);
    // The pivot is the centre of the 40 x 20 quad. With a pivot off the origin, a move that
    // ignored it would shift the corners.
    q->pivotX = 20;
    q->pivotY = 10;
    q->rotation = 0.25;
    from->addChild(q);
    stage->addChild(from);
    stage->addChild(to);
    const Point corners[] = {{0, 0}, {40, 0}, {0, 20}, {40, 20}};
    std::vector<Point> before;
    // Measured after both parents are on the stage, so the points before and after the move go
    // through the same tree.
    for (auto c : corners) before.push_back(q->localToGlobal(c));
    ASSERT_TRUE(reparentKeepingPlace(q, *to));
    EXPECT_EQ(q->parent(), to.get());
    for (size_t i = 0; i < 4; ++i) {
      Point after = q->localToGlobal(corners[i]);
      EXPECT_NEAR(after.x, before[i].x, 1e-9) << t.what;
      EXPECT_NEAR(after.y, before[i].y, 1e-9) << t.what;
    }
    EXPECT_DOUBLE_EQ(q->pivotX, 20);
  }
}

TEST(Reparent, RefusesWhatCannotHoldIt) {
  auto a = std::make_shared<Sprite>();
  auto b = std::make_shared<Sprite>();
  a->addChild(b);
  EXPECT_FALSE(reparentKeepingPlace(a, *b));  // into its own child
  EXPECT_FALSE(reparentKeepingPlace(nullptr, *a));
  auto flat = std::make_shared<Sprite>();
  // A scale of 0 flattens every child onto a line. Such a transform has no inverse, so no
  // position, scale or turn of the quad could restore its place.
  flat->scaleY = 0;
  auto q = std::make_shared<Quad>(1, 1);
  EXPECT_FALSE(reparentKeepingPlace(q, *flat));
  EXPECT_EQ(q->parent(), nullptr);
}
