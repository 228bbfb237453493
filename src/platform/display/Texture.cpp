/*
 * Holds pixels as RGBA32 surfaces, either taken over at once or decoded later from kept PNG bytes.
 * decodeOnUse() reads just the size from the header, surface() fills mSurface on demand, and
 * releasePixels() can empty it again while the bytes remain. Changes raise mVersion and are logged
 * in a bounded list, from which a reader that remembers its last version learns what to refresh.
 * Textures are views that share a source and differ in region and frame.
 */
#include "platform/display/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

#include "platform/runtime/Trace.h"

namespace platform::display {
namespace {
// Ids start at 1, so 0 never names a source.
uint64_t nextSourceId() {
  static uint64_t next = 1;
  return next++;
}
}  // namespace

TextureSource::TextureSource(SDL_Surface* surface) : mId(nextSourceId()) {
  if (!surface) throw std::invalid_argument("TextureSource without a surface");
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is checked: the surface is owned here even when the constructor
    // throws, and no destructor runs for a half-built object.
    SDL_FreeSurface(surface);
    if (!converted) throw std::runtime_error(std::string("surface conversion: ") + SDL_GetError());
    surface = converted;
  }
  mSurface = surface;
  mWidth = surface->w;
  mHeight = surface->h;
}

TextureSource::TextureSource(std::string bytes, int width, int height)
    : mBytes(std::move(bytes)), mWidth(width), mHeight(height), mId(nextSourceId()) {}

TextureSource::~TextureSource() { SDL_FreeSurface(mSurface); }

SDL_Surface* TextureSource::surface() const {
  if (!mSurface) decodeBytes();
  return mSurface;
}

void TextureSource::decodeBytes() const {
  SDL_Surface* s = nullptr;
  if (SDL_RWops* rw = SDL_RWFromConstMem(mBytes.data(), static_cast<int>(mBytes.size())))
    s = IMG_Load_RW(rw, 1);
  if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    // A failed conversion leaves s null and so ends in the transparent picture below, just as a
    // failed load does.
    s = converted;
  }
  if (s && (s->w != mWidth || s->h != mHeight)) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  if (!s) {
    // The header promised a picture its pixels do not hold: it shows
    // transparent, at the size its regions were laid out for.
    runtime::trace("picture: cannot decode the pixels of a " + std::to_string(mWidth) + "x" +
                   std::to_string(mHeight) + " PNG; it shows transparent");
    s = SDL_CreateRGBSurfaceWithFormat(0, mWidth, mHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(std::string("surface: ") + SDL_GetError());
    SDL_FillRect(s, nullptr, 0);
  }
  mSurface = s;
}

bool TextureSource::releasePixels() {
  // Without kept bytes the surface is the only copy of the pixels, so it stays.
  if (!mSurface || mBytes.empty()) return false;
  SDL_FreeSurface(mSurface);
  mSurface = nullptr;
  return true;
}

void TextureSource::touch(const PixelRect& changed) {
  // From a fresh source, 512 logged rectangles bring mVersion to 513. The next one clears the list
  // and sets both mVersion and mChangesFrom to 514, so changesSince(513) returns false.
  if (mChanges.size() >= kMaxChanges) {
    touch();  // too many to keep: whoever is that far behind takes everything
    return;
  }
  ++mVersion;
  mChanges.push_back(changed);
}

bool TextureSource::changesSince(uint64_t version, std::vector<PixelRect>& out) const {
  // mChanges holds one entry for each version after mChangesFrom, so the difference is an index.
  // With mChangesFrom 1, mVersion 3 and entries A, B, asking since 2 gives B, and asking since 3
  // gives true with an empty list.
  if (version < mChangesFrom || version > mVersion) return false;
  out.assign(mChanges.begin() + static_cast<std::ptrdiff_t>(version - mChangesFrom),
             mChanges.end());
  return true;
}

std::shared_ptr<TextureSource> TextureSource::decode(const void* data, size_t size) {
  if (!data || size == 0) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_Load_RW(rw, 1);
  if (!s) return nullptr;
  try {
    return std::make_shared<TextureSource>(s);
  } catch (const std::exception&) {
    // A constructor that throws after a failed conversion has already freed s.
    return nullptr;
  }
}

namespace {
uint32_t bigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
}  // namespace

std::shared_ptr<TextureSource> TextureSource::decodeOnUse(std::string bytes) {
  // A PNG starts with its signature and then its header chunk: length 13,
  // "IHDR", width, height, five bytes of format, and the chunk's CRC.
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 33 bytes in all; the CRC is the last four, from offset 29.
  constexpr size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;
  constexpr uint32_t kMaxSide = 16384;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < kHeaderEnd || std::memcmp(b, kSignature, 8) != 0 || bigEndian32(b + 8) != 13 ||
      std::memcmp(b + 12, "IHDR", 4) != 0)
    return decode(bytes.data(), bytes.size());  // another format, or no picture
  const uint32_t w = bigEndian32(b + 16), h = bigEndian32(b + 20);
  // A PNG chunk's CRC covers its type and data but not its length, hence 17 bytes from offset 12.
  const uint32_t crc = static_cast<uint32_t>(crc32(0, b + 12, 4 + 13));
  // A PNG with a bad header is refused here without trying decode(); the side limit also keeps the
  // casts to int in range.
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || crc != bigEndian32(b + 29))
    return nullptr;
  // make_shared cannot reach the private constructor.
  return std::shared_ptr<TextureSource>(
      new TextureSource(std::move(bytes), static_cast<int>(w), static_cast<int>(h)));
}

std::shared_ptr<TextureSource> TextureSource::solid(int width, int height, uint32_t argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) throw std::runtime_error(std::string("surface: ") + SDL_GetError());
  SDL_FillRect(s, nullptr,
               SDL_MapRGBA(s->format, (argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff,
                           (argb >> 24) & 0xff));
  return std::make_shared<TextureSource>(s);
}

Texture::Texture(std::shared_ptr<TextureSource> source, Rect region, std::optional<Rect> frame)
    : mSource(std::move(source)), mRegion(region), mFrame(frame) {}

std::shared_ptr<Texture> Texture::fromSource(std::shared_ptr<TextureSource> source) {
  Rect r{0, 0, static_cast<double>(source->width()), static_cast<double>(source->height())};
  return std::make_shared<Texture>(std::move(source), r);
}

std::shared_ptr<Texture> Texture::subTexture(const std::shared_ptr<Texture>& parent, Rect region,
                                             std::optional<Rect> frame) {
  // Nested offsets add up: a region at (10, 5) in a parent at (100, 50) starts at (110, 55) of the
  // source. The parent's own frame is not carried over.
  Rect r{parent->mRegion.x + region.x, parent->mRegion.y + region.y, region.width, region.height};
  return std::make_shared<Texture>(parent->mSource, r, frame);
}

}  // namespace platform::display
