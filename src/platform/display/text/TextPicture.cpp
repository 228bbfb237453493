/*
 * Draws placed glyphs into one new RGBA surface just large enough to hold them and wraps it as a
 * texture. The bounds of the glyphs are widened to whole pixels, then each glyph's alpha is used
 * as coverage for its quad's colour. On a null result origin is left as it was.
 */
#include "platform/display/text/TextPicture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/display/Texture.h"

namespace platform::display {

std::shared_ptr<Texture> composeTextPicture(const std::vector<PlacedGlyph>& glyphs, Point& origin) {
  Rect all;
  for (const auto& g : glyphs) all = all.united(g.rect);
  if (all.empty()) return nullptr;
  // Rounds outwards so that no edge is cut: from x 3.4 to 10.2 the picture starts at 3 and is 8
  // wide.
  const int ox = static_cast<int>(std::floor(all.x)), oy = static_cast<int>(std::floor(all.y));
  const int w = static_cast<int>(std::ceil(all.right())) - ox;
  const int h = static_cast<int>(std::ceil(all.bottom())) - oy;
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  for (const auto& g : glyphs) {
    const SDL_Surface* src = g.quad->texture->source()->surface();
    const Rect& reg = g.quad->texture->region();
    const int sx = static_cast<int>(reg.x), sy = static_cast<int>(reg.y);
    // Glyphs land on whole pixels and are copied at the size of their region, not of g.rect; the
    // bounds checks below clip a region that is larger than its rect.
    const int dx = static_cast<int>(std::lround(g.rect.x)) - ox;
    const int dy = static_cast<int>(std::lround(g.rect.y)) - oy;
    const float cr = (g.quad->color >> 16) & 0xff, cg = (g.quad->color >> 8) & 0xff,
                cb = g.quad->color & 0xff;
    for (int y = 0; y < static_cast<int>(reg.height); ++y) {
      if (dy + y < 0 || dy + y >= h) continue;
      const auto* s = static_cast<const uint8_t*>(src->pixels) + (sy + y) * src->pitch + sx * 4;
      auto* d = static_cast<uint8_t*>(out->pixels) + (dy + y) * out->pitch;
      for (int x = 0; x < static_cast<int>(reg.width); ++x) {
        if (dx + x < 0 || dx + x >= w) continue;
        const float sa = s[x * 4 + 3] / 255.0f;
        // Skipping clear pixels also keeps oa above zero for the divisions below.
        if (sa <= 0) continue;
        uint8_t* p = d + (dx + x) * 4;
        // Ink over what is there (glyphs of one text rarely overlap).
        const float da = p[3] / 255.0f, oa = sa + da * (1 - sa);
        // Colours are stored unmultiplied, hence the division by oa. Ink of alpha 0.5 on a clear
        // pixel gives k = 0 and oa = 0.5, so the full colour is stored with alpha 128.
        const float k = da * (1 - sa);
        p[0] = static_cast<uint8_t>(std::lround((cr * sa + p[0] * k) / oa));
        p[1] = static_cast<uint8_t>(std::lround((cg * sa + p[1] * k) / oa));
        p[2] = static_cast<uint8_t>(std::lround((cb * sa + p[2] * k) / oa));
        p[3] = static_cast<uint8_t>(std::lround(oa * 255));
      }
    }
  }
  origin = {double(ox), double(oy)};
  return Texture::fromSource(std::make_shared<TextureSource>(out));
}

}  // namespace platform::display
