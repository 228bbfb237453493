#pragma once
// Pictures encoded in memory for the decode tests. The encoder writes into a
// buffer that grows with what it writes, so a file is never cut short
// whatever the picture's size, and a failed encoding throws instead of
// leaving a truncated file behind.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace testassets {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// An RGBA32 picture of w x h whose pixel (x, y) is rgba(x, y), as 0xRRGGBBAA.
template <typename Fn>
SurfacePtr rgbaSurface(int w, int h, Fn rgba) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = rgba(x, y);
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<uint8_t>(c >> 24);
      p[1] = static_cast<uint8_t>(c >> 16);
      p[2] = static_cast<uint8_t>(c >> 8);
      p[3] = static_cast<uint8_t>(c);
    }
  return s;
}

namespace detail {

// The file being written and where the next write goes (an encoder may seek
// back to fill in a size).
struct GrowingFile {
  std::string bytes;
  size_t at = 0;
};

inline GrowingFile& fileOf(SDL_RWops* rw) {
  return *static_cast<GrowingFile*>(rw->hidden.unknown.data1);
}

}  // namespace detail

// The file that save (IMG_SavePNG_RW, SDL_SaveBMP_RW) writes of the surface.
inline std::string encoded(SDL_Surface* surface, int (*save)(SDL_Surface*, SDL_RWops*, int)) {
  detail::GrowingFile file;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) throw std::runtime_error(std::string("cannot make a stream: ") + SDL_GetError());
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &file;
  rw->size = [](SDL_RWops* r) -> Sint64 {
    return static_cast<Sint64>(detail::fileOf(r).bytes.size());
  };
  rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
    auto& f = detail::fileOf(r);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(f.at)
                                                : static_cast<Sint64>(f.bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start of the file");
    f.at = static_cast<size_t>(base + offset);
    return base + offset;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t {
    SDL_SetError("the file is written, not read");
    return 0;
  };
  rw->write = [](SDL_RWops* r, const void* data, size_t size, size_t count) -> size_t {
    auto& f = detail::fileOf(r);
    const size_t n = size * count;
    if (f.at + n > f.bytes.size()) f.bytes.resize(f.at + n);
    if (n > 0) std::memcpy(f.bytes.data() + f.at, data, n);
    f.at += n;
    return count;
  };
  rw->close = [](SDL_RWops* r) -> int {
    SDL_FreeRW(r);
    return 0;
  };
  const int result = save(surface, rw, 0);
  SDL_RWclose(rw);
  if (result != 0)
    throw std::runtime_error(std::string("cannot encode the picture: ") + SDL_GetError());
  return std::move(file.bytes);
}

inline std::string pngBytes(SDL_Surface* surface) { return encoded(surface, IMG_SavePNG_RW); }
inline std::string bmpBytes(SDL_Surface* surface) { return encoded(surface, SDL_SaveBMP_RW); }

// The PNG of an RGBA32 picture of w x h whose pixel (x, y) is rgba(x, y).
template <typename Fn>
std::string rgbaPng(int w, int h, Fn rgba) {
  return pngBytes(rgbaSurface(w, h, rgba).get());
}

}  // namespace testassets
