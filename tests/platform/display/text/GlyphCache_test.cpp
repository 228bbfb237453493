// The glyph cache on the packaged font: characters the font lacks cost
// nothing more than one shared glyph, however many distinct ones are shown.
#include "platform/display/text/GlyphCache.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

namespace platform::display {
namespace {

TEST(GlyphCache, CharactersTheFontLacksShareOneGlyphAndGrowNothing) {
  GlyphCache cache;
  const Glyph* a = cache.glyph(24, false, U'字');
  if (!a) GTEST_SKIP() << "no font at " << cache.fontPath();
  const size_t rasterised = cache.rasterised();
  const size_t pages = cache.pages();
  // Private-use code points of the last plane: no font of ours has them.
  const Glyph* first = cache.glyph(24, false, 0x10FFF0);
  ASSERT_TRUE(first);
  for (char32_t cp = 0x10F000; cp < 0x10F000 + 5000; ++cp)
    EXPECT_EQ(cache.glyph(24, false, cp), first) << std::hex << uint32_t(cp);
  EXPECT_LE(cache.rasterised(), rasterised + 1);  // the replacement mark, once
  EXPECT_EQ(cache.pages(), pages);
  // The characters it has still draw as themselves.
  EXPECT_EQ(cache.glyph(24, false, U'字'), a);
  EXPECT_NE(cache.glyph(24, false, U'A'), first);
}

}  // namespace
}  // namespace platform::display
