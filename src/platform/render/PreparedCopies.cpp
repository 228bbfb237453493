/*
 * Caches surfaces already cropped, scaled, mirrored and tinted for drawing. find records each
 * request and builds a copy only when the key comes back soon enough, evicting older copies to
 * stay within the budget. endFrame, called with the same frame counter, then forgets keys that
 * have gone idle. Entries without a surface are mere records of a request and cost no pixels;
 * mPixels is the summed output area of those that have one.
 */
#include "platform/render/PreparedCopies.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::render {
namespace {
size_t area(const PreparedCopies::Key& key) {
  return static_cast<size_t>(key.outW) * static_cast<size_t>(key.outH);
}

// As SDL's blitter tints and fades: each channel times the tint's or the
// opacity, over 255.
void tint(SDL_Surface& s, uint32_t rgb, uint32_t alpha) {
  // White at full opacity would leave each pixel as it is. Otherwise the division truncates: a
  // channel of 200 under a tint of 128 becomes 25600 / 255 = 100.
  if (rgb == 0xffffff && alpha == 255) return;
  const uint32_t tr = (rgb >> 16) & 0xff, tg = (rgb >> 8) & 0xff, tb = rgb & 0xff;
  const SDL_PixelFormat& f = *s.format;
  auto* base = static_cast<uint8_t*>(s.pixels);
  for (int y = 0; y < s.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(base + y * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      const Uint32 p = row[x];
      const uint32_t r = ((p & f.Rmask) >> f.Rshift) * tr / 255;
      const uint32_t g = ((p & f.Gmask) >> f.Gshift) * tg / 255;
      const uint32_t b = ((p & f.Bmask) >> f.Bshift) * tb / 255;
      const uint32_t a = ((p & f.Amask) >> f.Ashift) * alpha / 255;
      row[x] = (a << f.Ashift) | (r << f.Rshift) | (g << f.Gshift) | (b << f.Bshift);
    }
  }
}

void mirror(SDL_Surface& s, bool flipX, bool flipY) {
  auto* base = static_cast<uint8_t*>(s.pixels);
  if (flipX) {
    for (int y = 0; y < s.h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(base + y * s.pitch);
      std::reverse(row, row + s.w);
    }
  }
  if (flipY) {
    std::vector<uint8_t> line(static_cast<size_t>(s.pitch));
    // Swaps rows from the outside in; with an odd height the middle row stays in place.
    for (int top = 0, bottom = s.h - 1; top < bottom; ++top, --bottom) {
      std::memcpy(line.data(), base + top * s.pitch, line.size());
      std::memcpy(base + top * s.pitch, base + bottom * s.pitch, line.size());
      std::memcpy(base + bottom * s.pitch, line.data(), line.size());
    }
  }
}
}  // namespace

SDL_Surface* PreparedCopies::find(const Key& key,
                                  const std::function<SDL_Surface*(const Key&)>& make, int frame) {
  // The sizes are tested before area, which would turn a negative one into a huge unsigned number.
  // A copy larger than the whole budget is refused here, before anything is evicted for it.
  if (key.w <= 0 || key.h <= 0 || key.outW <= 0 || key.outH <= 0 || area(key) > mBudget)
    return nullptr;
  auto [it, added] = mEntries.try_emplace(key);
  Entry& entry = it->second;
  const int last = entry.lastUsed;
  entry.lastUsed = frame;
  if (entry.surface) return entry.surface;
  // A key first asked for in frame 10 is made if asked again in frame 10 or 11. Asked again only
  // in frame 12, it has 10 < 11 and counts as a first request once more. The added test is needed
  // because a new entry's lastUsed of 0 would look recent in frames 0 and 1.
  if (added || last < frame - 1) return nullptr;  // not asked for twice in a row yet
  // Room for it: the least recently used copies not drawn this frame go.
  while (mPixels + area(key) > mBudget) {
    auto oldest = mEntries.end();
    for (auto e = mEntries.begin(); e != mEntries.end(); ++e)
      if (e->second.surface && e->second.lastUsed < frame &&
          (oldest == mEntries.end() || e->second.lastUsed < oldest->second.lastUsed))
        oldest = e;
    // Everything left was used in this frame, so the caller gets null rather than losing a copy it
    // may still be drawing.
    if (oldest == mEntries.end()) return nullptr;
    drop(oldest);
  }
  // The reference to entry outlives the evictions, since erasing from a std::map leaves other
  // elements in place. If make returns null the entry stays empty, and a following request tries
  // again.
  entry.surface = make(key);
  if (entry.surface) mPixels += area(key);
  return entry.surface;
}

SDL_Surface* PreparedCopies::make(const Key& key, const SDL_Surface& source, Uint32 format) {
  if (!source.format || source.format->BytesPerPixel != 4 || key.x < 0 || key.y < 0 ||
      key.x + key.w > source.w || key.y + key.h > source.h)
    return nullptr;
  // A view of the texels (it owns nothing), copied into the output's format.
  auto* first = static_cast<uint8_t*>(source.pixels) + key.y * source.pitch + key.x * 4;
  // Keeping the source's pitch lets the view step over the texels to the right and left of the
  // crop.
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(first, key.w, key.h, 32, source.pitch,
                                                         source.format->format);
  SDL_Surface* texels = view ? SDL_ConvertSurfaceFormat(view, format, 0) : nullptr;
  SDL_FreeSurface(view);
  if (!texels) return nullptr;
  SDL_Surface* drawn = texels;
  // At an unchanged size the converted texels are themselves the result. Otherwise they are freed
  // after the stretch, whether or not it succeeded. The conversion comes first because SDL's
  // stretch needs both surfaces in the same format.
  if (key.outW != key.w || key.outH != key.h) {
    // The same stretch SDL's blitter runs for each scaled copy.
    drawn = SDL_CreateRGBSurfaceWithFormat(0, key.outW, key.outH, 32, format);
    if (drawn && (key.smooth ? SDL_SoftStretchLinear(texels, nullptr, drawn, nullptr)
                             : SDL_SoftStretch(texels, nullptr, drawn, nullptr)) != 0) {
      SDL_FreeSurface(drawn);
      drawn = nullptr;
    }
    SDL_FreeSurface(texels);
  }
  if (drawn) {
    mirror(*drawn, key.flipX, key.flipY);
    tint(*drawn, key.rgb, key.alpha);
    // Set last, because mirror and tint write the raw pixels, which encoding replaces.
    SDL_SetSurfaceRLE(drawn, 1);  // encoded at its first blend
  }
  return drawn;
}

void PreparedCopies::endFrame(int frame) {
  for (auto it = mEntries.begin(); it != mEntries.end();) {
    const int idle = frame - it->second.lastUsed;
    // A key asked for once is forgotten after the next frame.
    if (idle > (it->second.surface ? kKeepFrames : 1)) {
      // The successor is taken first, as drop erases the element and invalidates its iterator.
      auto next = std::next(it);
      drop(it);
      it = next;
    } else {
      ++it;
    }
  }
}

void PreparedCopies::drop(std::map<Key, Entry>::iterator it) {
  if (it->second.surface) {
    SDL_FreeSurface(it->second.surface);
    // Read from the key before the erase destroys it, and equal to what find added.
    mPixels -= area(it->first);
  }
  mEntries.erase(it);
}

void PreparedCopies::clear() {
  while (!mEntries.empty()) drop(mEntries.begin());
}

size_t PreparedCopies::copies() const {
  return static_cast<size_t>(std::count_if(
      mEntries.begin(), mEntries.end(), [](const auto& e) { return e.second.surface != nullptr; }));
}

}  // namespace platform::render
