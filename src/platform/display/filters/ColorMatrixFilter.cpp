/*
 * Runs one stored matrix over a single colour or a block of pixels. The adjust calls and reset all
 * end in setMatrix, whose version bump tells a FilterCache to bake again.
 */
#include "platform/display/filters/ColorMatrixFilter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display/Texture.h"

namespace platform::display {

void ColorMatrixFilter::setMatrix(const ColorMatrix& matrix) {
  if (matrix == mMatrix) return;
  mMatrix = matrix;
  changed();
}

bool ColorMatrixFilter::filterColor(uint32_t& rgb, double& alpha) const {
  // Alpha passes through a byte, so 0.5 comes back as 128 / 255, about 0.502, even under the
  // identity.
  uint8_t p[4] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                  static_cast<uint8_t>(rgb),
                  static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))};
  mMatrix.apply(p);
  rgb = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  alpha = p[3] / 255.0;
  return true;
}

BakedImage ColorMatrixFilter::filterPixels(const uint8_t* rgba, int w, int h) const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return {};
  for (int y = 0; y < h; ++y) {
    // Step by pitch, as surface rows may be padded while the input is packed.
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    std::memcpy(row, rgba + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
    for (int x = 0; x < w; ++x) mMatrix.apply(row + x * 4);
  }
  return {Texture::fromSource(std::make_shared<TextureSource>(s)), 0, 0};
}

}  // namespace platform::display
