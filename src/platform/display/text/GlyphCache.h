#pragma once
// Glyphs rasterised per font size and weight into shared atlas pages.
// A page holds white glyphs whose alpha is their coverage, so one page
// serves every colour (the colour is the quad's tint) and a label draws as
// textured quads from one texture. The pages have a memory budget: when a
// new glyph needs a page past it, the page used least recently is let go
// with its glyphs, which are rasterised again when next shown. A layout
// names the pages it uses (see keep), so that a text laid out on a page let
// go lays itself out again. A character the font lacks shares the one
// replacement glyph and takes no place of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace platform::display {

struct Glyph {
  std::shared_ptr<Texture> texture;  // null for a glyph without ink (a blank)
  double offsetX = 0, offsetY = 0;   // ink from the pen position at the line's top
  double advance = 0;
  uint64_t page = 0;  // the serial of the page holding the ink (0: none)
};

struct FontMetrics {
  double ascent = 0;
  double lineHeight = 0;  // the font's line skip
};

class GlyphCache {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr int kPageSize = 1024;
  static constexpr size_t kPageBytes = size_t(kPageSize) * kPageSize * 4;
  static constexpr size_t kDefaultBudget = 16u * 1024 * 1024;
  static constexpr int kMinSize = 1, kMaxSize = 160;
  // What a character the font lacks draws as ('?' when the font lacks it too).
  static constexpr char32_t kReplacement = 0xFFFD;

  // pageBudget: the bytes of pages kept (at least one page is).
  explicit GlyphCache(std::string fontPath = kDefaultFont, size_t pageBudget = kDefaultBudget);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The cache every text field uses unless it is given its own.
  static const std::shared_ptr<GlyphCache>& shared();

  // Null when the font cannot be opened (traced once). Sizes are clamped to
  // kMinSize..kMaxSize. The glyph stays until its page is let go: no sooner
  // than the next call to glyph that rasterises, and not while the layout
  // being made (see beginLayout) uses the page.
  const Glyph* glyph(int size, bool bold, char32_t cp);
  const FontMetrics* metrics(int size, bool bold);

  // Between these, the pages that the layout being made takes glyphs from
  // are not let go.
  void beginLayout() { mLayoutStart = ++mClock; }
  void endLayout() { mLayoutStart = kNoLayout; }
  // Marks the pages (serials) as just used; false when one of them has been
  // let go, and the glyphs laid out on it with it.
  bool keep(const std::vector<uint64_t>& pages);

  // Glyphs rasterised so far, the atlas pages they fill now, their bytes, and
  // pages let go so far.
  size_t rasterised() const { return mRasterised; }
  size_t pages() const { return mPages.size(); }
  size_t pageBytes() const { return mPages.size() * kPageBytes; }
  size_t evictions() const { return mEvictions; }
  const std::string& fontPath() const { return mFontPath; }

 private:
  struct Font {
    TTF_Font* font = nullptr;
    FontMetrics metrics;
  };
  struct Page {
    std::shared_ptr<TextureSource> source;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    uint64_t serial = 0;
    uint64_t lastUse = 0;
    std::vector<uint64_t> glyphs;  // the keys of the glyphs on it
  };
  Font* font(int size, bool bold);
  Glyph rasterise(Font& f, char32_t cp);
  // Finds room for a w x h glyph; the page and the place, or null when the
  // glyph is larger than a page.
  Page* place(int w, int h, int& x, int& y);
  // A fresh page: a new one within the budget, else the one used least
  // recently (outside the layout being made) let go and replaced; null
  // when every page is in that layout.
  Page* freshPage();
  Page* pageOf(uint64_t serial);

  std::string mFontPath;
  bool mFontMissing = false;
  std::unordered_map<int, Font> mFonts;         // size * 2 + bold
  std::unordered_map<uint64_t, Glyph> mGlyphs;  // font key << 32 | code point
  std::vector<Page> mPages;
  size_t mMaxPages;
  size_t mRasterised = 0;
  size_t mEvictions = 0;
  uint64_t mNextSerial = 1;
  uint64_t mClock = 0;  // counts uses, for "least recently"
  static constexpr uint64_t kNoLayout = ~uint64_t(0);
  uint64_t mLayoutStart = kNoLayout;  // the use that began the layout being made
};

}  // namespace platform::display
