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

GlyphCache::GlyphCache(std::string fontPath, size_t pageBudget)
    : mFontPath(std::move(fontPath)), mMaxPages(std::max<size_t>(1, pageBudget / kPageBytes)) {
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
  if (it != mGlyphs.end()) {
    if (it->second.page)
      if (Page* p = pageOf(it->second.page)) p->lastUse = ++mClock;
    return &it->second;
  }
  Font* f = font(size, bold);
  if (!f) return nullptr;
  // A character the font lacks draws as the font's replacement mark, one
  // glyph for all of them: text from elsewhere may hold any of a million
  // code points, and none of them may grow the atlas or this table.
  if (cp != kReplacement && cp >= 0x20 && !TTF_GlyphIsProvided32(f->font, cp))
    return glyph(size, bold, TTF_GlyphIsProvided32(f->font, kReplacement) ? kReplacement : '?');
  Glyph g = rasterise(*f, cp);
  if (g.page)
    if (Page* p = pageOf(g.page)) p->glyphs.push_back(key);
  return &mGlyphs.emplace(key, std::move(g)).first->second;
}

bool GlyphCache::keep(const std::vector<uint64_t>& pages) {
  const uint64_t now = ++mClock;
  bool all = true;
  for (uint64_t serial : pages) {
    if (Page* p = pageOf(serial))
      p->lastUse = now;
    else
      all = false;
  }
  return all;
}

GlyphCache::Page* GlyphCache::pageOf(uint64_t serial) {
  for (auto& p : mPages)
    if (p.serial == serial) return &p;
  return nullptr;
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
      page->source->touch({px, py, w, h});
      page->lastUse = ++mClock;
      g.texture = std::make_shared<Texture>(page->source,
                                            Rect{double(px), double(py), double(w), double(h)});
      g.offsetX = l;
      g.offsetY = t;
      g.page = page->serial;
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
  // The newest page fills up; the others are full.
  if (!mPages.empty() && fits(mPages.back())) return &mPages.back();
  Page* p = freshPage();
  return p && fits(*p) ? p : nullptr;
}

GlyphCache::Page* GlyphCache::freshPage() {
  Page fresh;
  fresh.source = TextureSource::solid(kPageSize, kPageSize, 0x00ffffff);
  fresh.serial = mNextSerial++;
  if (mPages.size() < mMaxPages) {
    mPages.push_back(std::move(fresh));
    return &mPages.back();
  }
  auto oldest = mPages.end();
  for (auto it = mPages.begin(); it != mPages.end(); ++it)
    if (it->lastUse < mLayoutStart && (oldest == mPages.end() || it->lastUse < oldest->lastUse))
      oldest = it;
  if (oldest == mPages.end()) {
    // One layout needs more than the budget: it gets its page, and the next
    // layouts bring the pages back within the budget.
    mPages.push_back(std::move(fresh));
    return &mPages.back();
  }
  for (uint64_t key : oldest->glyphs) mGlyphs.erase(key);
  ++mEvictions;
  // Moved to the end: the page filled next. A new surface, not the old one
  // cleared: what was drawn from the old one keeps its pixels.
  mPages.erase(oldest);
  while (mPages.size() >= mMaxPages) {  // back from over the budget
    auto more = std::min_element(mPages.begin(), mPages.end(), [](const Page& a, const Page& b) {
      return a.lastUse < b.lastUse;
    });
    if (more == mPages.end() || more->lastUse >= mLayoutStart) break;
    for (uint64_t key : more->glyphs) mGlyphs.erase(key);
    ++mEvictions;
    mPages.erase(more);
  }
  mPages.push_back(std::move(fresh));
  return &mPages.back();
}

}  // namespace platform::display
