/*
 * Checks hit masks made from encoded picture bytes and from textures, first by asking the mask
 * about points and then through a stage's hit test on an image carrying one. A point counts when
 * the pixel under it has alpha above the threshold; otherwise the hit falls through to what lies
 * behind.
 */
#include "platform/display/AlphaMask.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/PictureBytes.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Trace.h"

using namespace platform::display;

namespace {
// A 4 x 1 PNG: alpha 0, 16, 128, 255.
std::string maskPng() {
  // Written as RRGGBBAA, while pixelAt answers with alpha first: 0xff000080 comes back as
  // 0x80ff0000.
  const uint32_t px[] = {0x0a141e00, 0x00000010, 0xff000080, 0x010203ff};
  return testassets::rgbaPng(4, 1, [&](int x, int) { return px[x]; });
}
}  // namespace

TEST(AlphaMask, APointHitsOnlyWhereAlphaIsAboveTheThreshold) {
  auto bytes = maskPng();
  auto mask = AlphaMask::decode(bytes.data(), bytes.size());
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->pixelAt(2.9, 0.5), 0x80ff0000u);  // cut to whole pixels
  // This puts the second pixel, alpha 16, exactly on the threshold, where it must miss.
  mask->threshold = 16;
  struct Case {
    double x, y;
    bool hit;
  } cases[] = {{0.5, 0.5, false},  {1.5, 0.5, false}, {2.5, 0.5, true},  {3.5, 0.5, true},
               {-0.1, 0.5, false}, {4.0, 0.5, false}, {2.5, 1.0, false}, {NAN, 0.5, false}};
  // The far edges are outside: x = 4.0 misses a mask 4 wide, and y = 1.0 one that is 1 high. NaN
  // misses too.
  for (const auto& c : cases) EXPECT_EQ(mask->hit(c.x, c.y), c.hit) << c.x << "," << c.y;

  platform::runtime::TraceCapture trace;
  const char junk[] = "not a picture";
  EXPECT_FALSE(AlphaMask::decode(junk, sizeof junk));
  EXPECT_TRUE(trace.contains("hit mask"));
}

TEST(AlphaMask, AnImageWithAMaskIsHitOnlyOnItsOpaquePixels) {
  auto stage = std::make_shared<Stage>(320, 240);
  auto src = TextureSource::solid(4, 4, 0x00000000);
  auto* p = static_cast<uint8_t*>(src->surface()->pixels);
  // Row 1, pixel 1, and byte 3 of its R, G, B, A. The mask is taken only after this change.
  p[(1 * src->surface()->pitch) + 1 * 4 + 3] = 255;  // only (1, 1) is opaque
  auto tex = Texture::fromSource(src);
  auto img = std::make_shared<Image>(tex);
  img->setPosition(100, 100);
  img->setScale(10);  // (1, 1) covers 110..120
  img->hitMask = AlphaMask::fromTexture(*tex);
  stage->addChild(img);
  // (115 - 100) / 10 is 1.5, in the opaque pixel; 105 gives 0.5, in a transparent one.
  EXPECT_EQ(stage->hitTest({115, 115}), img.get());
  EXPECT_EQ(stage->hitTest({105, 105}), stage.get());
  img->hitMask.reset();
  // With no mask the image's whole rectangle takes hits again.
  EXPECT_EQ(stage->hitTest({105, 105}), img.get());

  // A trimmed region: its pixels sit where the image draws them.
  auto trimmed = Texture::subTexture(tex, {1, 1, 2, 2}, Rect{-3, -2, 8, 8});
  auto mask = AlphaMask::fromTexture(*trimmed);
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->width(), 8);
  // The region starts at the picture's (1, 1), and the frame's offsets place that pixel at (3, 2)
  // of the 8 x 8 mask.
  EXPECT_TRUE(mask->hit(3.5, 2.5));  // the opaque pixel (1, 1) of the picture
  // This lies in the trimmed margin, which counts as transparent.
  EXPECT_FALSE(mask->hit(0.5, 0.5));
}
