#include "platform/display/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace platform::display {
namespace {
uint64_t nextSourceId() {
  static uint64_t next = 1;
  return next++;
}
}  // namespace

TextureSource::TextureSource(SDL_Surface* surface) : mId(nextSourceId()) {
  if (!surface) throw std::invalid_argument("TextureSource without a surface");
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) throw std::runtime_error(std::string("surface conversion: ") + SDL_GetError());
    surface = converted;
  }
  mSurface = surface;
  mWidth = surface->w;
  mHeight = surface->h;
}

TextureSource::~TextureSource() { SDL_FreeSurface(mSurface); }

void TextureSource::touch(const PixelRect& changed) {
  if (mChanges.size() >= kMaxChanges) {
    touch();  // too many to keep: whoever is that far behind takes everything
    return;
  }
  ++mVersion;
  mChanges.push_back(changed);
}

bool TextureSource::changesSince(uint64_t version, std::vector<PixelRect>& out) const {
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
    return nullptr;
  }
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
  Rect r{parent->mRegion.x + region.x, parent->mRegion.y + region.y, region.width, region.height};
  return std::make_shared<Texture>(parent->mSource, r, frame);
}

}  // namespace platform::display
