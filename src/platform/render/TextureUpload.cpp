/*
 * Patches an existing texture one changed rectangle at a time, passing rows straight through when
 * the formats agree and converting them in a scratch buffer otherwise.
 */
#include "platform/render/TextureUpload.h"

#include <vector>

#include "platform/display/Texture.h"

namespace platform::render {

bool uploadChanges(SDL_Texture* copy, const display::TextureSource& source, uint64_t copyVersion) {
  std::vector<display::TextureSource::PixelRect> changes;
  if (!source.changesSince(copyVersion, changes)) return false;
  const SDL_Surface* s = source.surface();
  Uint32 format = 0;
  if (SDL_QueryTexture(copy, &format, nullptr, nullptr, nullptr) != 0) return false;
  std::vector<uint8_t> converted;
  for (const auto& r : changes) {
    if (r.w <= 0 || r.h <= 0) continue;
    // A rectangle reaching past the surface would read outside its pixels, so the update is given
    // up; rectangles before it may already be in the copy.
    if (r.x < 0 || r.y < 0 || r.x + r.w > s->w || r.y + r.h > s->h) return false;
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    // Four bytes to a pixel: x 10, y 2 with a pitch of 400 starts at byte 840.
    const auto* pixels = static_cast<const uint8_t*>(s->pixels) + r.y * s->pitch + r.x * 4;
    if (format == s->format->format) {
      if (SDL_UpdateTexture(copy, &rect, pixels, s->pitch) != 0) return false;
      continue;
    }
    // The renderer keeps its copies in a format of its own.
    const int pitch = r.w * SDL_BYTESPERPIXEL(format);
    if (pitch <= 0) return false;
    converted.resize(static_cast<size_t>(pitch) * static_cast<size_t>(r.h));
    if (SDL_ConvertPixels(r.w, r.h, s->format->format, pixels, s->pitch, format, converted.data(),
                          pitch) != 0 ||
        SDL_UpdateTexture(copy, &rect, converted.data(), pitch) != 0)
      return false;
  }
  return true;
}

}  // namespace platform::render
