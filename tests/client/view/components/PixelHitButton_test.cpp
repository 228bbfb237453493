/*
 * Checks a button that can be hit only where a small pixel mask is lit. The same mask serves
 * direct hit tests, taps sent through a stage, and the swap of an ordinary button for a masked
 * one. Hit tests use the button's own coordinates, while taps use stage coordinates and so also
 * cover the conversion between the two.
 */
#include "client/view/components/PixelHitButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

using platform::display::AlphaMask;
using platform::display::Point;
using quorvel::view::components::PixelHitButton;

namespace {

// A 4 x 1 mask: dim, lit red, transparent black, lit blue with no alpha.
std::shared_ptr<AlphaMask> mask() {
  // The first two pixels sit on either side of the threshold: 15 in every colour is a miss, a
  // single 16 is a hit.
  return std::make_shared<AlphaMask>(
      4, 1, std::vector<uint32_t>{0xFF0F0F0F, 0xFF100000, 0x00000000, 0x00000010});
}

TEST(PixelHitButton, HitsOnlyWhereTheMaskIsLit) {
  struct Case {
    Point at;
    bool hit;
  };
  const Case cases[] = {
      {{0.5, 0.5}, false},                        // red, green and blue all 15
      {{1.9, 0.9}, true},                         // red 16, cut to pixel (1, 0)
      {{2.5, 0.5}, false},                        // fully transparent black
      {{3.5, 0.5}, true},                         // alpha is not looked at
      {{1.5, 1.5}, false},                        // inside the button, below the mask
      {{-0.5, 0.5}, false}, {{5.0, 0.5}, false},  // outside the button's bounds
  };
  auto button = std::make_shared<PixelHitButton>(mask());
  // The button is larger than the 4 x 1 mask, which leaves points inside its bounds that no mask
  // pixel covers.
  button->setSize(6, 2);
  for (const auto& c : cases)
    EXPECT_EQ(button->hitTest(c.at) == button.get(), c.hit) << c.at.x << "," << c.at.y;

  // The point (1.5, 0.5) is on the lit red pixel, so a miss here can come only from the flag.
  button->touchable = false;
  EXPECT_EQ(button->hitTest({1.5, 0.5}), nullptr);
  button->touchable = true;
  button->visible = false;
  EXPECT_EQ(button->hitTest({1.5, 0.5}), nullptr);
  button->visible = true;

  // Without a mask: the ordinary rectangle.
  button->setBitmap(nullptr);
  // With the mask this point was a miss on the dim pixel, and (5.5, 1.5) lies beyond the mask
  // altogether.
  EXPECT_EQ(button->hitTest({0.5, 0.5}), button.get());
  EXPECT_EQ(button->hitTest({5.5, 1.5}), button.get());
}

TEST(PixelHitButton, ATapTriggersInsideTheMaskOnly) {
  platform::display::Stage stage(100, 100);
  auto button = std::make_shared<PixelHitButton>(mask());
  button->setSize(4, 1);
  button->setPosition(10, 10);
  stage.addChild(button);
  int taps = 0;
  button->onTriggered = [&](platform::ui::Button&) { ++taps; };
  auto tap = [&](double x, double y) {
    stage.processTouch(0, platform::display::TouchPhase::Began, x, y, 0);
    stage.processTouch(0, platform::display::TouchPhase::Ended, x, y, 10);
  };
  // With the button at (10, 10) this is its local point (0.5, 0.5), the dim pixel; the next tap is
  // at local (1.5, 0.5), the lit one.
  tap(10.5, 10.5);
  EXPECT_EQ(taps, 0);
  tap(11.5, 10.5);
  EXPECT_EQ(taps, 1);
}

TEST(PixelHitButton, ReplacesANormalButtonInItsPlace) {
  auto parent = std::make_shared<platform::display::Sprite>();
  auto before = std::make_shared<platform::display::Quad>(1, 1);
  auto old = std::make_shared<platform::ui::Button>();
  auto after = std::make_shared<platform::display::Quad>(1, 1);
  // A sibling on each side shows that the new button takes index 1 rather than being appended at
  // the end.
  for (auto o : std::vector<platform::display::DisplayObjectPtr>{before, old, after})
    parent->addChild(o);
  old->name = "Btn_City";
  old->setPosition(30, 40);
  old->setSize(4, 1);
  old->setLabel("Go");
  int skinCalls = 0;
  old->setStateToSkinFunction([&](platform::ui::ButtonState, bool) {
    ++skinCalls;
    return nullptr;
  });

  // The true here ends with the old button disposed, where the false in the later call leaves it
  // alone; the last argument ends up in autoDisposeBitmap.
  auto fresh = PixelHitButton::replaceNormalButton(*old, mask(), true, false);
  EXPECT_EQ(parent->getChildIndex(fresh.get()), 1);
  EXPECT_EQ(parent->numChildren(), 3);
  EXPECT_EQ(old->parent(), nullptr);
  EXPECT_TRUE(old->disposed());
  EXPECT_EQ(fresh->name, "Btn_City");
  EXPECT_EQ(fresh->label(), "Go");
  EXPECT_DOUBLE_EQ(fresh->x, 30);
  EXPECT_DOUBLE_EQ(fresh->y, 40);
  EXPECT_DOUBLE_EQ(fresh->explicitWidth(), 4);
  EXPECT_FALSE(fresh->autoDisposeBitmap);
  EXPECT_NE(fresh->bitmap(), nullptr);
  EXPECT_GT(skinCalls, 0);

  // No parent: nothing is inserted; the old one is kept when asked.
  platform::ui::Button loose;
  auto other = PixelHitButton::replaceNormalButton(loose, mask(), false);
  EXPECT_EQ(other->parent(), nullptr);
  EXPECT_FALSE(loose.disposed());
}

}  // namespace
