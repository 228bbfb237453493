// The glyph cache on the packaged font: characters the font lacks cost
// nothing more than one shared glyph, however many distinct ones are shown;
// the pages stay within their budget, the least recently used let go, and a
// text laid out on a page let go comes back as it was.
#include "platform/display/text/GlyphCache.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <vector>

#include "platform/display/text/TextField.h"
#include "platform/display/text/Utf.h"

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

// The alpha of a glyph's pixels on its page.
std::vector<uint8_t> inkOf(const Glyph& g) {
  std::vector<uint8_t> ink;
  const Rect& r = g.texture->region();
  const SDL_Surface* s = g.texture->source()->surface();
  for (int y = int(r.y); y < int(r.y + r.height); ++y)
    for (int x = int(r.x); x < int(r.x + r.width); ++x)
      ink.push_back(static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]);
  return ink;
}

// Large glyphs fill a page in a few dozen.
constexpr int kBig = 120;
void showMany(GlyphCache& cache, char32_t from, int count) {
  for (char32_t cp = from; cp < from + char32_t(count); ++cp) (void)cache.glyph(kBig, false, cp);
}

TEST(GlyphCache, PagesStayWithinTheBudgetTheLeastRecentlyUsedLetGo) {
  GlyphCache cache(GlyphCache::kDefaultFont, 3 * GlyphCache::kPageBytes);
  const Glyph* probe = cache.glyph(kBig, false, U'字');
  if (!probe) GTEST_SKIP() << "no font at " << cache.fontPath();
  const std::vector<uint64_t> kept = {probe->page};
  // Each step the kept page is used (as a text on the screen uses its
  // pages) and new glyphs come, some seven pages of them in all.
  for (int step = 0; step < 30; ++step) {
    ASSERT_TRUE(cache.keep(kept)) << "step " << step;
    showMany(cache, 0x4E00 + char32_t(step * 20), 20);
    EXPECT_LE(cache.pageBytes(), 3 * GlyphCache::kPageBytes);
  }
  EXPECT_GT(cache.evictions(), 0u);
  EXPECT_TRUE(cache.keep(kept));
  // Left alone, it goes too.
  showMany(cache, 0x6000, 400);
  EXPECT_FALSE(cache.keep(kept));
}

TEST(GlyphCache, ATextOnAPageLetGoIsLaidOutAgainAsItWas) {
  auto cache = std::make_shared<GlyphCache>(GlyphCache::kDefaultFont, 2 * GlyphCache::kPageBytes);
  if (!cache->glyph(kBig, false, U'字')) GTEST_SKIP() << "no font at " << cache->fontPath();
  TextFormat format;
  format.size = kBig;
  TextField field(1000, 200, "字A", format, cache);
  const TextLayout& before = field.layout();
  ASSERT_EQ(before.quads.size(), 2u);
  const std::vector<uint8_t> ink = inkOf(*cache->glyph(kBig, false, U'字'));
  const size_t layouts = field.layoutCount();
  (void)field.layout();
  EXPECT_EQ(field.layoutCount(), layouts);  // nothing let go: kept as it is

  showMany(*cache, 0x4E00 + 1, 400);  // many pages' worth: the field's page goes
  ASSERT_GT(cache->evictions(), 0u);
  const size_t rasterised = cache->rasterised();
  const TextLayout& after = field.layout();
  EXPECT_EQ(field.layoutCount(), layouts + 1);
  EXPECT_EQ(cache->rasterised(), rasterised + 2);  // both glyphs made again
  ASSERT_EQ(after.quads.size(), 2u);
  const Glyph* again = cache->glyph(kBig, false, U'字');
  EXPECT_EQ(after.quads[0].texture, again->texture.get());
  EXPECT_EQ(inkOf(*again), ink);
  EXPECT_TRUE(cache->keep(after.pages));
}

TEST(GlyphCache, ALayoutKeepsItsPagesWhileItIsMade) {
  // A budget of one page, and one text that needs several: nothing it has
  // taken is let go under it (its glyphs stay readable to the end).
  auto cache = std::make_shared<GlyphCache>(GlyphCache::kDefaultFont, GlyphCache::kPageBytes);
  if (!cache->glyph(kBig, false, U'字')) GTEST_SKIP() << "no font at " << cache->fontPath();
  std::string many;
  for (char32_t cp = 0x4E00; cp < 0x4E00 + 120; ++cp) appendUtf8(many, cp);
  TextFormat format;
  format.size = kBig;
  TextField field(100000, 200, many, format, cache);
  EXPECT_EQ(field.layout().quads.size(), 120u);
  EXPECT_GT(cache->pages(), 1u);
  EXPECT_TRUE(cache->keep(field.layout().pages));
  // The next layouts bring the pages back within the budget.
  showMany(*cache, 0x6000, 80);
  EXPECT_EQ(cache->pages(), 1u);
}

}  // namespace
}  // namespace platform::display
