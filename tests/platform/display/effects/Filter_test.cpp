/*
 * Tests the colour matrix and glow filters at three levels: a matrix on the bytes of one pixel,
 * the cache of baked pictures on a bare texture, and whole display objects drawn headless and read
 * back. The bake counts are checked along with the colours, because a filter should work again
 * only when its settings or the content under it change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HeadlessFrame.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/filters/ColorMatrixFilter.h"
#include "platform/display/filters/FilterCache.h"
#include "platform/display/filters/GlowFilter.h"
#include "platform/display/text/TextField.h"

using namespace platform::display;

namespace {
// Runs one opaque colour through the matrix as red, green, blue and alpha bytes and packs the
// result as 0xrrggbb. Alpha is left out of the result, so a matrix that changed it would go
// unnoticed here.
uint32_t filtered(const ColorMatrix& m, uint32_t rgb) {
  uint8_t p[4] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
  m.apply(p);
  return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}
}  // namespace

TEST(ColorMatrix, NoAmountChangesNothingAndEachAdjustmentDoesItsJob) {
  const uint32_t c = 0x3c82d2;
  for (const auto& m : {ColorMatrix::brightness(0), ColorMatrix::contrast(0), ColorMatrix::hue(0),
                        ColorMatrix::saturation(0), ColorMatrix::tint(0xff0000, 0),
                        ColorMatrix::brightness(0).then(ColorMatrix::contrast(0))})
    EXPECT_EQ(filtered(m, c), c);
  // For "brightness up", 0.2 of 255 is 51, and 16 + 51 = 67, which is 0x43. For "then", -1 and
  // +0.5 add up to -0.5, so 255 becomes 127.5 and rounds to 0x80.
  struct Case {
    const char* what;
    ColorMatrix m;
    uint32_t in, out;
  } cases[] = {
      {"grey", ColorMatrix::grey(), 0xff0000, 0x4c4c4c},  // red's luminance 0.299
      {"brightness up", ColorMatrix::brightness(0.2), 0x101010, 0x434343},
      {"brightness down", ColorMatrix::brightness(-1), 0xffffff, 0x000000},
      {"contrast flat", ColorMatrix::contrast(-1), 0xff0010, 0x808080},
      {"hue half turn", ColorMatrix::hue(1), 0x808080, 0x808080},  // grey stays grey
      {"tint", ColorMatrix::tint(0xff0000), 0xffffff, 0xff0000},
      {"then", ColorMatrix::brightness(-1).then(ColorMatrix::brightness(0.5)), 0xffffff, 0x808080},
  };
  for (const auto& k : cases) EXPECT_EQ(filtered(k.m, k.in), k.out) << k.what;
}

TEST(ColorMatrixFilter, GreyBakesOnceAndRemovingItDrawsPlainlyAgain) {
  HeadlessFrame f;
  auto img = std::make_shared<Image>(solidTexture(40, 40, 0xffff0000));
  img->setPosition(10, 10);
  auto quad = std::make_shared<Quad>(20, 20, 0x00ff00);
  quad->setPosition(100, 10);
  auto group = std::make_shared<Sprite>();
  group->addChild(quad);
  f.stage().addChild(img);
  f.stage().addChild(group);
  auto grey = std::make_shared<ColorMatrixFilter>();
  grey->adjustGrey();
  img->filter = grey;
  group->filter = grey;  // on a container: applies to what it draws
  f.draw();
  EXPECT_EQ(f.rgb(30, 30), 0x4c4c4cu);
  // 0.587 of 255 is 149.7, which rounds to 150, or 0x96.
  EXPECT_EQ(f.rgb(110, 20), 0x969696u);  // green's luminance 0.587
  // Two more frames with nothing changed must leave the count where the first frame put it.
  f.draw();
  f.draw();
  EXPECT_EQ(grey->bakes(), 1u);  // the quad needs no bake; the image one, once

  img->filter = nullptr;
  group->filter = nullptr;
  f.draw();
  EXPECT_EQ(f.rgb(30, 30), 0xff0000u);
  EXPECT_EQ(f.rgb(110, 20), 0x00ff00u);
}

TEST(ColorMatrixFilter, AMatrixChangedEveryFrameBakesEachChangeOnly) {
  HeadlessFrame f;
  auto img = std::make_shared<Image>(solidTexture(20, 20, 0xff404040));
  f.stage().addChild(img);
  auto filter = std::make_shared<ColorMatrixFilter>();
  img->filter = filter;
  // Each step adds 25.5 to the grey of 64. At frame 5 that makes 191.5, rounded to 192, so no step
  // reaches 255 and clamping plays no part in the expected value.
  for (int frame = 1; frame <= 5; ++frame) {
    filter->setMatrix(ColorMatrix::brightness(frame * 0.1));  // as a tween would
    f.draw();
    EXPECT_EQ(filter->bakes(), static_cast<size_t>(frame));
    EXPECT_EQ(f.rgb(5, 5) & 0xff, std::lround(0x40 + frame * 0.1 * 255) & 0xff);
  }
  // 5 * 0.1 gives exactly 0.5 as a double, so this matrix equals the one of the last frame
  // although it is a new object.
  filter->setMatrix(ColorMatrix::brightness(0.5));  // the same matrix again
  f.draw();
  EXPECT_EQ(filter->bakes(), 5u);
  // A change of the picture's pixels bakes again too.
  img->texture()->source()->touch();
  f.draw();
  EXPECT_EQ(filter->bakes(), 6u);
}

TEST(FilterCache, ABakeOfTheSameSizeGoesIntoTheCopyItHolds) {
  auto tex = solidTexture(8, 8, 0xff404040);
  ColorMatrixFilter filter;
  FilterCache cache;
  const BakedImage* first = cache.get(filter, *tex);
  ASSERT_TRUE(first);
  const auto source = first->texture->source();
  // Source and version are noted before the next get, which may overwrite what first points to.
  const uint64_t version = source->version();
  filter.setMatrix(ColorMatrix::brightness(0.5));
  const BakedImage* second = cache.get(filter, *tex);
  ASSERT_TRUE(second);
  // One texture for the renderer to update, not a new one per change.
  EXPECT_EQ(second->texture->source(), source);
  // The source stays the same object, so only a higher version can tell its user that the pixels
  // are new.
  EXPECT_GT(source->version(), version);
  // 64 + 127.5 = 191.5 rounds to 192. The pixel is grey, so the order of its colour bytes does not
  // matter.
  EXPECT_EQ(static_cast<const uint8_t*>(source->surface()->pixels)[0], 0x40 + 128);
  EXPECT_EQ(cache.get(filter, *tex), second);
  EXPECT_EQ(filter.bakes(), 2u);
  // Another size (a glow reaches out) takes a copy of its own.
  GlowFilter glow;
  // The glow needs room around the 8 x 8 picture. Its result is therefore larger and starts to the
  // left of the original, which gives the negative offset.
  const BakedImage* halo = cache.get(glow, *tex);
  ASSERT_TRUE(halo);
  EXPECT_NE(halo->texture->source(), source);
  EXPECT_LT(halo->offsetX, 0);
}

TEST(GlowFilter, AHaloOfItsColourAroundTheOpaquePixelsUnderThePicture) {
  HeadlessFrame f;
  auto img = std::make_shared<Image>(solidTexture(20, 20, 0xffff0000));
  img->setPosition(100, 100);
  f.stage().addChild(img);
  auto glow = std::make_shared<GlowFilter>(0x00ff00, 1, 8, 4);
  img->filter = glow;
  f.draw();
  EXPECT_EQ(f.rgb(110, 110), 0xff0000u);           // the picture on top
  // (98, 110) is two pixels left of the picture's edge at 100, while (80, 110) is twenty away. The
  // red byte must be zero at the near point, since the halo takes its colour from the filter and
  // not from the red picture.
  EXPECT_GT((f.rgb(98, 110) >> 8) & 0xff, 0x80u);  // halo just outside it
  EXPECT_EQ(f.rgb(98, 110) >> 16, 0u);
  EXPECT_EQ(f.rgb(80, 110), 0u);  // far outside: nothing
  // A new colour changes the filter's settings, so the next frame needs a second bake.
  glow->setColor(0x0000ff);
  f.draw();
  EXPECT_EQ(glow->bakes(), 2u);
  EXPECT_GT(f.rgb(98, 110) & 0xff, 0x80u);
}

TEST(GlowFilter, TextGlowsAroundItsInkAndIsComposedOncePerChange) {
  HeadlessFrame f;
  TextFormat fmt;
  fmt.size = 40;
  fmt.color = 0xff0000;
  auto tf = std::make_shared<TextField>(200, 60, "一", fmt);  // one horizontal stroke
  tf->setPosition(50, 50);
  f.stage().addChild(tf);
  f.draw();
  // A column through the stroke: red ink with black above it.
  int inkY = -1;
  // Walks down the column to the first pixel of pure red. If there is none, inkY stays -1 and the
  // assertion below ends the test before it is used as a row.
  for (int y = 50; y < 110 && inkY < 0; ++y)
    if (f.rgb(70, y) == 0xff0000) inkY = y;
  ASSERT_GT(inkY, 0);
  // Black here without a filter is the baseline: the same pixel must turn green with the glow and
  // black again once it is removed.
  EXPECT_EQ(f.rgb(70, inkY - 3), 0u);

  auto glow = std::make_shared<GlowFilter>(0x00ff00, 1, 6, 4);
  tf->filter = glow;
  f.draw();
  f.draw();
  EXPECT_EQ(glow->bakes(), 1u);
  EXPECT_EQ(f.rgb(70, inkY + 1) >> 16, 0xffu);          // the ink stays on top
  EXPECT_GT((f.rgb(70, inkY - 3) >> 8) & 0xff, 0x40u);  // the halo above it
  // New text changes what the glow is made from, so it has to be composed again although the
  // filter is untouched.
  tf->setText("二");
  f.draw();
  EXPECT_EQ(glow->bakes(), 2u);
  tf->filter = nullptr;
  // The first text comes back, so the stroke is at inkY again and the row above it can be
  // compared.
  tf->setText("一");
  f.draw();
  EXPECT_EQ(f.rgb(70, inkY - 3), 0u);
}
