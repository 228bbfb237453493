/*
 * Checks that a sprite's clipRect limits what its children draw, what a hit test finds and what
 * getBounds reports. The drawing tests build a small tree on a headless stage, draw it and compare
 * single pixels with the colour expected there. The hit test case asks a stage directly and draws
 * nothing. A clip is given in the sprite's own coordinates, so it moves with the sprite.
 */
#include <gtest/gtest.h>

#include "HeadlessFrame.h"
#include "platform/display/Quad.h"

using namespace platform::display;

TEST(Clip, ChildrenShowOnlyInsideTheRectangleAndOuterClips) {
  HeadlessFrame f;
  auto outer = std::make_shared<Sprite>();
  outer->setPosition(20, 20);
  outer->clipRect = Rect{0, 0, 100, 100};  // 20..120 on screen
  auto inner = std::make_shared<Sprite>();
  inner->setPosition(50, 50);
  inner->clipRect = Rect{0, 0, 200, 20};  // 70..270 x 70..90, cut by the outer to 70..120
  auto big = std::make_shared<Quad>(300, 300, 0xff0000);
  // On screen the quad runs from 0 to 300, well past the clip on both sides, so a black pixel at
  // (19, 50) or (50, 120) can only come from the clip.
  big->setPosition(-20, -20);
  auto stripe = std::make_shared<Quad>(300, 300, 0x00ff00);
  stripe->setPosition(-50, -50);
  outer->addChild(big);
  outer->addChild(inner);
  inner->addChild(stripe);
  auto after = std::make_shared<Quad>(10, 10, 0x0000ff);  // drawn after the clips are gone
  after->setPosition(300, 200);
  f.stage().addChild(outer);
  f.stage().addChild(after);
  f.draw();
  // (125, 75) lies inside the inner clip but beyond the outer edge at 120, so it shows that nested
  // clips intersect. (75, 95) lies below the inner clip, where the red quad shows again.
  struct Case {
    int x, y;
    uint32_t rgb;
  } cases[] = {
      {21, 21, 0xff0000}, {119, 119, 0xff0000}, {19, 50, 0},         {50, 120, 0},
      {200, 30, 0},       {75, 75, 0x00ff00},   {119, 89, 0x00ff00}, {125, 75, 0},
      {75, 95, 0xff0000}, {305, 205, 0x0000ff},
  };
  for (const auto& c : cases) EXPECT_EQ(f.rgb(c.x, c.y), c.rgb) << c.x << "," << c.y;

  // A clip wholly outside draws nothing of its children.
  inner->clipRect = Rect{500, 500, 10, 10};
  f.draw();
  EXPECT_EQ(f.rgb(75, 75), 0xff0000u);
}

TEST(Clip, TurnedContentIsClippedToo) {
  HeadlessFrame f;
  auto box = std::make_shared<Sprite>();
  box->setPosition(100, 100);
  box->clipRect = Rect{0, 0, 60, 60};
  auto turned = std::make_shared<Quad>(200, 200, 0xffffff);
  // The quad's origin lands at (130, -10) on screen, and once turned it covers all five points
  // checked. Four of them are black only because the clip spans 100 to 160.
  turned->setPosition(30, -110);
  turned->rotation = 0.7;  // drawn as triangles, not blitted
  box->addChild(turned);
  f.stage().addChild(box);
  f.draw();
  EXPECT_EQ(f.rgb(130, 130), 0xffffffu);
  for (auto [x, y] : {std::pair{130, 170}, {170, 130}, {95, 130}, {130, 95}})
    EXPECT_EQ(f.rgb(x, y), 0u) << x << "," << y;
}

TEST(Clip, HitTestsOutsideTheRectangleMiss) {
  auto stage = std::make_shared<Stage>(320, 240);
  auto box = std::make_shared<Sprite>();
  box->setPosition(10, 10);
  box->clipRect = Rect{0, 0, 50, 50};
  auto q = std::make_shared<Quad>(200, 200);
  box->addChild(q);
  stage->addChild(box);
  EXPECT_EQ(stage->hitTest({30, 30}), q.get());
  // x = 100 is 90 inside the box, past the clip's 50, so the hit falls through to the stage
  // itself.
  EXPECT_EQ(stage->hitTest({100, 30}), stage.get());               // the quad is there, but clipped
  EXPECT_EQ(box->getBounds(stage.get()), (Rect{10, 10, 50, 50}));  // what shows
  // This rectangle starts beyond the 200 x 200 quad, so the two have no area in common.
  box->clipRect = Rect{300, 300, 10, 10};
  EXPECT_TRUE(box->getBounds(stage.get()).empty());
  box->clipRect.reset();
  EXPECT_EQ(stage->hitTest({100, 30}), q.get());
  EXPECT_EQ(box->getBounds(stage.get()), (Rect{10, 10, 200, 200}));
}
