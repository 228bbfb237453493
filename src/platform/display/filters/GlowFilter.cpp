/*
 * Draws a picture over a blurred, coloured copy of its own alpha. filterPixels puts the alpha in a
 * plane with a margin, blurs it along both axes twice, then blends picture and halo pixel by pixel
 * into a new surface. The setters clamp to the constructor's ranges and bump the version just when
 * the stored value changes, so repeating a value causes no new bake.
 */
#include "platform/display/filters/GlowFilter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/Texture.h"

namespace platform::display {
namespace {
// A running-sum box blur of radius r along one axis of a w x h plane.
void boxBlur(std::vector<float>& v, int w, int h, int r, bool horizontal) {
  // A separate plane is needed: the running sum subtracts input values at positions whose result
  // is already written.
  std::vector<float> out(v.size());
  const int n = horizontal ? w : h, lines = horizontal ? h : w;
  const float scale = 1.0f / (2 * r + 1);
  for (int line = 0; line < lines; ++line) {
    auto at = [&](int i) -> float {
      // Outside counts as 0 but the divisor stays 2r + 1, so values fade towards the edges.
      if (i < 0 || i >= n) return 0;
      return horizontal ? v[line * w + i] : v[i * w + line];
    };
    float sum = 0;
    for (int i = -r; i <= r; ++i) sum += at(i);
    for (int i = 0; i < n; ++i) {
      (horizontal ? out[line * w + i] : out[i * w + line]) = sum * scale;
      sum += at(i + r + 1) - at(i - r);
    }
  }
  v.swap(out);
}
}  // namespace

GlowFilter::GlowFilter(uint32_t rgb, double alpha, double blur, double strength)
    : mColor(rgb & 0xffffff),
      mAlpha(std::clamp(alpha, 0.0, 1.0)),
      mBlur(std::clamp(blur, 0.0, 32.0)),
      mStrength(std::clamp(strength, 0.0, 255.0)) {}

void GlowFilter::setColor(uint32_t rgb) {
  if ((rgb & 0xffffff) != mColor) mColor = rgb & 0xffffff, changed();
}
void GlowFilter::setAlpha(double a) {
  a = std::clamp(a, 0.0, 1.0);
  if (a != mAlpha) mAlpha = a, changed();
}
void GlowFilter::setBlur(double b) {
  // Clamped before the comparison, so asking for 40 when the blur is 32 changes nothing.
  b = std::clamp(b, 0.0, 32.0);
  if (b != mBlur) mBlur = b, changed();
}
void GlowFilter::setStrength(double s) {
  s = std::clamp(s, 0.0, 255.0);
  if (s != mStrength) mStrength = s, changed();
}

BakedImage GlowFilter::filterPixels(const uint8_t* rgba, int w, int h) const {
  // Two box passes of radius r reach 2r pixels out: that is the margin.
  const int r = std::max(1, static_cast<int>(std::lround(mBlur / 2)));
  // The default blur of 4 gives r 2 and pad 4, so a 10 x 10 picture bakes to 18 x 18. A blur of 0
  // still has r 1 and pad 2.
  const int pad = 2 * r;
  const int W = w + 2 * pad, H = h + 2 * pad;
  std::vector<float> halo(static_cast<size_t>(W) * H, 0.0f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) halo[(y + pad) * W + x + pad] = rgba[(y * w + x) * 4 + 3] / 255.0f;
  for (int pass = 0; pass < 2; ++pass) {
    boxBlur(halo, W, H, r, true);
    boxBlur(halo, W, H, r, false);
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return {};
  const float hr = (mColor >> 16) & 0xff, hg = (mColor >> 8) & 0xff, hb = mColor & 0xff;
  for (int y = 0; y < H; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < W; ++x) {
      // Strength acts before the cap and alpha after it, so alpha is the halo's upper limit: 0.6
      // at strength 2 caps at 1, then alpha 0.5 makes it 0.5.
      const float ha = std::min(1.0f, halo[y * W + x] * static_cast<float>(mStrength)) *
                       static_cast<float>(mAlpha);
      float sr = 0, sg = 0, sb = 0, sa = 0;
      const int ix = x - pad, iy = y - pad;
      if (ix >= 0 && iy >= 0 && ix < w && iy < h) {
        const uint8_t* p = rgba + (iy * w + ix) * 4;
        sr = p[0], sg = p[1], sb = p[2], sa = p[3] / 255.0f;
      }
      // The picture over its halo.
      const float oa = sa + ha * (1 - sa);
      uint8_t* o = row + x * 4;
      // Nothing is visible here, and the divisions below would be by zero.
      if (oa <= 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // The halo shows just where the picture lets it through. Dividing by oa brings the mix back
      // to straight colour.
      const float k = ha * (1 - sa);
      o[0] = static_cast<uint8_t>(std::lround((sr * sa + hr * k) / oa));
      o[1] = static_cast<uint8_t>(std::lround((sg * sa + hg * k) / oa));
      o[2] = static_cast<uint8_t>(std::lround((sb * sa + hb * k) / oa));
      o[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
  }
  // The negative offsets move the image back by its margin, so the picture itself stays in place.
  return {Texture::fromSource(std::make_shared<TextureSource>(s)), -double(pad), -double(pad)};
}

}  // namespace platform::display
