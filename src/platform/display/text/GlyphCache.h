#pragma once
// Glyphs rasterised once per font size and weight into shared atlas pages.
// A page holds white glyphs whose alpha is their coverage, so one page
// serves every colour (the colour is the quad's tint) and a label draws as
// textured quads from one texture. Glyphs are never evicted: the texts of
// the game use a bounded set of characters and sizes, and a character the
// font lacks shares the one replacement glyph.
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
};

struct FontMetrics {
  double ascent = 0;
  double lineHeight = 0;  // the font's line skip
};

class GlyphCache {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr int kPageSize = 1024;
  static constexpr int kMinSize = 1, kMaxSize = 160;
  // What a character the font lacks draws as ('?' when the font lacks it too).
  static constexpr char32_t kReplacement = 0xFFFD;

  explicit GlyphCache(std::string fontPath = kDefaultFont);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The cache every text field uses unless it is given its own.
  static const std::shared_ptr<GlyphCache>& shared();

  // Null when the font cannot be opened (traced once). Sizes are clamped to
  // kMinSize..kMaxSize.
  const Glyph* glyph(int size, bool bold, char32_t cp);
  const FontMetrics* metrics(int size, bool bold);

  // Glyphs rasterised so far, and the atlas pages they fill.
  size_t rasterised() const { return mRasterised; }
  size_t pages() const { return mPages.size(); }
  const std::string& fontPath() const { return mFontPath; }

 private:
  struct Font {
    TTF_Font* font = nullptr;
    FontMetrics metrics;
  };
  struct Page {
    std::shared_ptr<TextureSource> source;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };
  Font* font(int size, bool bold);
  Glyph rasterise(Font& f, char32_t cp);
  // Finds room for a w x h glyph; the page and the place, or null when the
  // glyph is larger than a page.
  Page* place(int w, int h, int& x, int& y);

  std::string mFontPath;
  bool mFontMissing = false;
  std::unordered_map<int, Font> mFonts;         // size * 2 + bold
  std::unordered_map<uint64_t, Glyph> mGlyphs;  // font key << 32 | code point
  std::vector<Page> mPages;
  size_t mRasterised = 0;
};

}  // namespace platform::display
