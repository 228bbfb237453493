#include "platform/display/text/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/runtime/Trace.h"

namespace platform::display {
namespace {
// One pixel of space around each glyph keeps smooth scaling from bleeding
// a neighbour's ink in.
constexpr int kGap = 1;
}  // namespace

GlyphCache::GlyphCache(std::string fontPath) : mFontPath(std::move(fontPath)) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    runtime::trace(std::string("text: font engine: ") + TTF_GetError());
    mFontMissing = true;
  }
}

GlyphCache::~GlyphCache() {
  for (auto& [key, f] : mFonts)
    if (f.font) TTF_CloseFont(f.font);
}

const std::shared_ptr<GlyphCache>& GlyphCache::shared() {
  static const std::shared_ptr<GlyphCache> cache = std::make_shared<GlyphCache>();
  return cache;
}

GlyphCache::Font* GlyphCache::font(int size, bool bold) {
  size = std::clamp(size, kMinSize, kMaxSize);
  const int key = size * 2 + (bold ? 1 : 0);
  auto it = mFonts.find(key);
  if (it != mFonts.end()) return it->second.font ? &it->second : nullptr;
  Font& f = mFonts[key];
  if (mFontMissing) return nullptr;
  f.font = TTF_OpenFontIndex(mFontPath.c_str(), size, 0);
  if (!f.font) {
    runtime::trace("text: no font " + mFontPath + ": " + TTF_GetError());
    mFontMissing = true;  // once: every size would fail the same way
    return nullptr;
  }
  if (bold) TTF_SetFontStyle(f.font, TTF_STYLE_BOLD);
  f.metrics.ascent = TTF_FontAscent(f.font);
  f.metrics.lineHeight = TTF_FontLineSkip(f.font);
  return &f;
}

const FontMetrics* GlyphCache::metrics(int size, bool bold) {
  Font* f = font(size, bold);
  return f ? &f->metrics : nullptr;
}

const Glyph* GlyphCache::glyph(int size, bool bold, char32_t cp) {
  size = std::clamp(size, kMinSize, kMaxSize);
  const uint64_t key = (uint64_t(size * 2 + (bold ? 1 : 0)) << 32) | cp;
  auto it = mGlyphs.find(key);
  if (it != mGlyphs.end()) return &it->second;
  Font* f = font(size, bold);
  if (!f) return nullptr;
  // A character the font lacks draws as the font's replacement mark, one
  // glyph for all of them: text from elsewhere may hold any of a million
  // code points, and none of them may grow the atlas or this table.
  if (cp != kReplacement && cp >= 0x20 && !TTF_GlyphIsProvided32(f->font, cp))
    return glyph(size, bold, TTF_GlyphIsProvided32(f->font, kReplacement) ? kReplacement : '?');
  return &mGlyphs.emplace(key, rasterise(*f, cp)).first->second;
}

Glyph GlyphCache::rasterise(Font& f, char32_t cp) {
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f.font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
    g.advance = advance;
  if (cp == ' ' || cp == 0x3000 || cp < 0x20) return g;  // blanks have no ink
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(f.font, cp, SDL_Color{255, 255, 255, 255});
  if (!raw) return g;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return g;
  ++mRasterised;
  // Only the inked part goes into the atlas.
  auto alphaAt = [s](int x, int y) {
    return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
  };
  int l = s->w, t = s->h, r = -1, b = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (alphaAt(x, y)) {
        l = std::min(l, x), r = std::max(r, x);
        t = std::min(t, y), b = std::max(b, y);
      }
  if (r >= 0) {
    const int w = r - l + 1, h = b - t + 1;
    int px = 0, py = 0;
    if (Page* page = place(w, h, px, py)) {
      SDL_Surface* dst = page->source->surface();
      for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(dst->pixels) + (py + y) * dst->pitch + px * 4;
        for (int x = 0; x < w; ++x) {
          row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
          row[x * 4 + 3] = alphaAt(l + x, t + y);
        }
      }
      page->source->touch();
      g.texture = std::make_shared<Texture>(page->source,
                                            Rect{double(px), double(py), double(w), double(h)});
      g.offsetX = l;
      g.offsetY = t;
    } else {
      runtime::trace("text: glyph larger than an atlas page dropped");
    }
  }
  SDL_FreeSurface(s);
  return g;
}

GlyphCache::Page* GlyphCache::place(int w, int h, int& x, int& y) {
  if (w + kGap > kPageSize || h + kGap > kPageSize) return nullptr;
  auto fits = [&](Page& p) {
    if (p.shelfX + w + kGap > kPageSize) {  // next shelf
      p.shelfY += p.shelfHeight;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfY + h + kGap > kPageSize) return false;
    x = p.shelfX;
    y = p.shelfY;
    p.shelfX += w + kGap;
    p.shelfHeight = std::max(p.shelfHeight, h + kGap);
    return true;
  };
  if (!mPages.empty() && fits(mPages.back())) return &mPages.back();
  Page p;
  p.source = TextureSource::solid(kPageSize, kPageSize, 0x00ffffff);
  mPages.push_back(std::move(p));
  return fits(mPages.back()) ? &mPages.back() : nullptr;
}

}  // namespace platform::display
