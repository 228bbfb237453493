#include "platform/render/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/display/Texture.h"
#include "platform/render/DisplayGl.h"
#include "platform/render/TextureUpload.h"
#include "platform/runtime/TimedWait.h"
#include "platform/runtime/Trace.h"

namespace platform::render {
using display::BlendMode;
using platform::runtime::trace;

namespace {
SDL_BlendMode sdlBlend(BlendMode mode) {
  switch (mode) {
    case BlendMode::None:
      return SDL_BLENDMODE_NONE;
    case BlendMode::Add:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MUL;
    case BlendMode::Screen:
      return SDL_ComposeCustomBlendMode(
          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDOPERATION_ADD,
          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    default:
      return SDL_BLENDMODE_BLEND;
  }
}
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::finish(std::unique_ptr<SdlRenderer> r) {
  if (!r->mRenderer) {
    trace(std::string("renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  r->mSoftware =
      SDL_GetRendererInfo(r->mRenderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE);
  SDL_GetRendererOutputSize(r->mRenderer, &r->mOutputW, &r->mOutputH);
  if (r->mSoftware) {
    const Uint32 out = r->mSurface  ? r->mSurface->format->format
                       : r->mWindow ? static_cast<Uint32>(SDL_GetWindowPixelFormat(r->mWindow))
                                    : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    if (out == SDL_PIXELFORMAT_RGB888 || out == SDL_PIXELFORMAT_ARGB8888)
      r->mTextureFormat = SDL_PIXELFORMAT_ARGB8888;
    else if (out == SDL_PIXELFORMAT_BGR888 || out == SDL_PIXELFORMAT_ABGR8888)
      r->mTextureFormat = SDL_PIXELFORMAT_ABGR8888;
  }
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const std::string& title, int width,
                                                       int height) {
  runtime::TimedWait making("the window and its renderer");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    trace(std::string("renderer: no video: ") + SDL_GetError());
    return nullptr;
  }
  // The software renderer draws into the window's surface; on X it is kept
  // as shared memory that the display shows rectangle by rectangle, not as a
  // GPU texture that SDL would upload and draw whole at every present.
  // (Drivers without such a surface of their own, Wayland's, need the
  // texture; the environment's SDL_FRAMEBUFFER_ACCELERATION decides when set.)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string(driver) == "x11")
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool choosing = !(chosen && *chosen);
  // Where GL could only rasterise on the CPU, no GL renderer is tried.
  const DisplayGl gl = choosing ? probeDisplayGl() : DisplayGl{};
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!r->mWindow) {
    trace(std::string("renderer: no window: ") + SDL_GetError());
    return nullptr;
  }
  if (gl.cpuOnly)
    trace("renderer: " + gl.why +
          ", so GL would rasterise on the CPU: drawing with the software "
          "renderer (SDL_RENDER_DRIVER=opengl tries GL all the same)");
  else
    r->mRenderer = SDL_CreateRenderer(r->mWindow, -1, SDL_RENDERER_ACCELERATED);
  SDL_RendererInfo info;
  if (r->mRenderer && SDL_GetRendererInfo(r->mRenderer, &info) == 0 &&
      !(info.flags & SDL_RENDERER_SOFTWARE)) {
    const std::string rasteriser = glRasteriser();
    const std::string name =
        std::string(info.name) + (rasteriser.empty() ? "" : " on " + rasteriser);
    if (softwareRasteriser(rasteriser) && choosing) {
      // Such a GPU renderer redraws and pushes every pixel of every frame
      // on the CPU; the software renderer redraws and presents only what
      // changed, and draws a whole frame faster too.
      trace("renderer: " + name + " rasterises on the CPU: drawing with the software renderer");
      SDL_DestroyRenderer(r->mRenderer);
      r->mRenderer = nullptr;
    } else {
      trace("renderer: " + name);
    }
  }
  if (!r->mRenderer) r->mRenderer = SDL_CreateRenderer(r->mWindow, -1, SDL_RENDERER_SOFTWARE);
  auto made = finish(std::move(r));
  making.end();
  return made;
}

std::string SdlRenderer::glRasteriser() {
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kRendererName = 0x1F01;  // GL_RENDERER
  const unsigned char* text = get ? get(kRendererName) : nullptr;
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

bool SdlRenderer::softwareRasteriser(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* cpu : {"llvmpipe", "softpipe", "lavapipe", "swrast", "software rasterizer"})
    if (lower.find(cpu) != std::string::npos) return true;
  return false;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int width, int height) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!r->mSurface) {
    trace(std::string("renderer: no surface: ") + SDL_GetError());
    return nullptr;
  }
  r->mRenderer = SDL_CreateSoftwareRenderer(r->mSurface);
  return finish(std::move(r));
}

SdlRenderer::~SdlRenderer() {
  mCopies.clear();
  for (auto& [id, c] : mTextures) SDL_DestroyTexture(c.texture);
  if (mRenderer) SDL_DestroyRenderer(mRenderer);
  if (mSurface) SDL_FreeSurface(mSurface);
  if (mWindow) SDL_DestroyWindow(mWindow);
}

int SdlRenderer::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(mRenderer, &w, &h);
  return w;
}

int SdlRenderer::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(mRenderer, &w, &h);
  return h;
}

void SdlRenderer::beginFrame(uint32_t rgb) {
  mDrawCalls = 0;
  SDL_GetRendererOutputSize(mRenderer, &mOutputW, &mOutputH);
  mClips.clear();
  mBaseClips = 0;
  SDL_RenderSetClipRect(mRenderer, nullptr);
  mGroundRgb = rgb;
  mGround.reset({0, 0, mOutputW, mOutputH});
}

bool SdlRenderer::keepsPixels() const {
  // The software renderer draws straight into the window's surface, which
  // SDL keeps until the window changes size.
  if (!mSoftware || !mWindow || mPresentedW == 0) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(mRenderer, &w, &h);
  return w == mPresentedW && h == mPresentedH;
}

void SdlRenderer::beginFrameIn(uint32_t rgb, const display::Rect& area) {
  mDrawCalls = 0;
  SDL_GetRendererOutputSize(mRenderer, &mOutputW, &mOutputH);
  mClips.clear();
  const SDL_Rect r{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                   static_cast<int>(area.height)};
  // The area is the outermost clip: what the frame pushes clips within it.
  mClips.push_back(r);
  mBaseClips = 1;
  applyClip();
  mGroundRgb = rgb;
  mGround.reset(r);
}

void SdlRenderer::fillGround() {
  if (mGround.settled()) return;
  const auto parts = mGround.take();
  flush();
  SDL_RenderSetClipRect(mRenderer, nullptr);  // the parts lie within the frame's area
  SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(mRenderer, (mGroundRgb >> 16) & 0xff, (mGroundRgb >> 8) & 0xff,
                         mGroundRgb & 0xff, 255);
  SDL_RenderFillRects(mRenderer, parts.data(), static_cast<int>(parts.size()));
  applyClip();
}

void SdlRenderer::endFrame(bool present) {
  fillGround();
  flush();
  if (!mClips.empty()) {  // a clip left open: the next frame starts unclipped
    mClips.clear();
    mBaseClips = 0;
    applyClip();
  }
  mLastDrawCalls = mDrawCalls;
  if (present) {
    SDL_RenderPresent(mRenderer);
    SDL_GetRendererOutputSize(mRenderer, &mPresentedW, &mPresentedH);
  }
  mCopies.endFrame(mFrames);
  if (++mFrames % 120 == 0) purgeTextures();
}

int64_t SdlRenderer::presentAreas(const std::vector<display::Rect>& areas) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(mRenderer, &w, &h);
  if (mSoftware && mWindow) {
    // What the frames drew is in the window's surface already: only their
    // rectangles go to the screen.
    SDL_RenderFlush(mRenderer);
    const SDL_Rect output{0, 0, w, h};
    std::vector<SDL_Rect> rects;
    int64_t pixels = 0;
    for (const display::Rect& a : areas) {
      const int l = static_cast<int>(std::floor(a.x)), t = static_cast<int>(std::floor(a.y));
      const SDL_Rect want{l, t, static_cast<int>(std::ceil(a.right())) - l,
                          static_cast<int>(std::ceil(a.bottom())) - t};
      SDL_Rect seen;
      if (!SDL_IntersectRect(&want, &output, &seen)) continue;
      rects.push_back(seen);
      pixels += int64_t{seen.w} * seen.h;
    }
    if (rects.empty() ||
        SDL_UpdateWindowSurfaceRects(mWindow, rects.data(), static_cast<int>(rects.size())) == 0) {
      mPresentedW = w;
      mPresentedH = h;
      return pixels;
    }
  }
  SDL_RenderPresent(mRenderer);
  SDL_GetRendererOutputSize(mRenderer, &mPresentedW, &mPresentedH);
  return int64_t{w} * h;
}

SdlRenderer::Cached* SdlRenderer::gpuTexture(const display::Texture& texture) {
  const auto& src = texture.source();
  auto& c = mTextures[src->id()];
  if (c.texture && c.version == src->version()) return &c;
  if (c.texture && !c.solid && uploadChanges(c.texture, *src, c.version)) {
    c.version = src->version();
    return &c;
  }
  if (c.texture) {
    flush();  // quads waiting may draw from the texture that goes
    SDL_DestroyTexture(c.texture);
  }
  SDL_Surface* surface = src->surface();
  Uint32 format = mTextureFormat;
  c.solid = format && surface && opaque(*surface, SDL_Rect{0, 0, surface->w, surface->h});
  if (c.solid)
    format = format == SDL_PIXELFORMAT_ARGB8888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_BGR888;
  SDL_Surface* converted = nullptr;
  if (format && surface && surface->format->format != format)
    converted = SDL_ConvertSurfaceFormat(surface, format, 0);
  SDL_Surface* upload = converted ? converted : surface;
  // The software renderer's copy is a surface in memory that can be read
  // as it is (a streaming texture locks it in place): it holds the pixels
  // from now on, and the source lets its own go.
  c.readable = false;
  if (format && upload) {
    c.texture = SDL_CreateTexture(mRenderer, upload->format->format, SDL_TEXTUREACCESS_STREAMING,
                                  upload->w, upload->h);
    if (c.texture && SDL_UpdateTexture(c.texture, nullptr, upload->pixels, upload->pitch) != 0) {
      SDL_DestroyTexture(c.texture);
      c.texture = nullptr;
    }
    c.readable = c.texture != nullptr;
  } else if (upload) {
    c.texture = SDL_CreateTextureFromSurface(mRenderer, upload);
  }
  if (converted) SDL_FreeSurface(converted);
  c.source = src;
  c.version = src->version();
  c.opaque.clear();
  if (!c.texture) {
    trace(std::string("renderer: texture upload failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(c.texture, src->smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  // A GPU renderer reads a source only to upload it, and uploads an
  // unchanged one once.
  if (c.readable || !mSoftware) src->releasePixels();
  return &c;
}

template <class Use>
void SdlRenderer::withPixels(const display::TextureSource& source, Use&& use) {
  if (!source.decoded()) {
    auto it = mTextures.find(source.id());
    SDL_Surface* view = nullptr;
    if (it != mTextures.end() && it->second.readable && it->second.version == source.version() &&
        SDL_LockTextureToSurface(it->second.texture, nullptr, &view) == 0 && view) {
      use(*view);
      SDL_UnlockTexture(it->second.texture);
      return;
    }
  }
  if (const SDL_Surface* s = source.surface()) use(*s);
}

bool SdlRenderer::opaque(const SDL_Surface& surface, const SDL_Rect& area) {
  if (!surface.format || surface.format->BytesPerPixel != 4) return false;
  if (!surface.format->Amask) return true;
  SDL_Rect whole{0, 0, surface.w, surface.h}, part;
  if (!SDL_IntersectRect(&area, &whole, &part)) return false;
  for (int y = part.y; y < part.y + part.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface.pixels) +
                                                      y * surface.pitch);
    for (int x = part.x; x < part.x + part.w; ++x)
      if ((row[x] & surface.format->Amask) != surface.format->Amask) return false;
  }
  return true;
}

bool SdlRenderer::opaqueRegion(Cached& cached, const display::Texture& texture) {
  if (cached.solid) return true;  // the whole picture is
  const auto& src = texture.source();
  if (!src) return false;
  const auto& reg = texture.region();
  const std::array<int, 4> key{
      static_cast<int>(std::floor(reg.x)), static_cast<int>(std::floor(reg.y)),
      static_cast<int>(std::ceil(reg.width)), static_cast<int>(std::ceil(reg.height))};
  auto& known = cached.opaque;
  auto it = known.find(key);
  if (it == known.end()) {
    bool all = false;
    withPixels(*src, [&](const SDL_Surface& pixels) {
      all = opaque(pixels, SDL_Rect{key[0], key[1], key[2], key[3]});
    });
    it = known.emplace(key, all).first;
  }
  return it->second;
}

void SdlRenderer::purgeTextures() {
  for (auto it = mTextures.begin(); it != mTextures.end();) {
    if (it->second.source.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = mTextures.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::flush() {
  for (size_t i = 0; i < mOpenBatches; ++i) {
    Batch& b = mBatches[i];
    SDL_BlendMode mode = sdlBlend(b.blend);
    if (b.texture) {
      if (SDL_SetTextureBlendMode(b.texture, mode) != 0)
        SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_ADD);  // no custom modes here
    } else if (SDL_SetRenderDrawBlendMode(mRenderer, mode) != 0) {
      SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_ADD);
    }
    SDL_RenderGeometry(mRenderer, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                       b.indices.data(), static_cast<int>(b.indices.size()));
    ++mDrawCalls;
    b.vertices.clear();
    b.indices.clear();
  }
  mOpenBatches = 0;
}

SdlRenderer::Batch& SdlRenderer::batchFor(SDL_Texture* texture, BlendMode blend, float l, float t,
                                          float r, float b) {
  // A quad may go into an earlier batch of its texture page and blending
  // when nothing drawn after that batch reaches where the quad goes: the
  // pixels come out the same, and the page is drawn in one call.
  const size_t stop = mOpenBatches > kBatchLookBack ? mOpenBatches - kBatchLookBack : 0;
  for (size_t i = mOpenBatches; i-- > stop;) {
    Batch& open = mBatches[i];
    if (open.texture == texture && open.blend == blend) {
      open.l = std::min(open.l, l);
      open.t = std::min(open.t, t);
      open.r = std::max(open.r, r);
      open.b = std::max(open.b, b);
      return open;
    }
    if (l < open.r && open.l < r && t < open.b && open.t < b) break;
  }
  if (mOpenBatches == mBatches.size()) mBatches.emplace_back();
  Batch& fresh = mBatches[mOpenBatches++];
  fresh.texture = texture;
  fresh.blend = blend;
  fresh.l = l;
  fresh.t = t;
  fresh.r = r;
  fresh.b = b;
  return fresh;
}

void SdlRenderer::drawQuad(const display::RenderState& state, const display::Rect& local,
                           uint32_t rgb, const display::Texture* texture) {
  if (!mClips.empty() && SDL_RectEmpty(&mClips.back())) return;  // clipped away entirely
  Cached* cached = texture ? gpuTexture(*texture) : nullptr;
  if (texture && !cached) return;
  SDL_Texture* tex = cached ? cached->texture : nullptr;
  double a = std::clamp(state.alpha, 0.0, 1.0);
  const auto alpha8 = static_cast<Uint8>(std::lround(a * 255));
  BlendMode blend = state.blend == BlendMode::Auto ? BlendMode::Normal : state.blend;
  // An opaque picture at full opacity covers what is below: the software
  // renderer copies it as it is, which is faster than blending. (Full
  // opacity is what the output's eight bits cannot tell from it: the game's
  // root stands at 0.999.) On the GPU blending costs nothing more, and the
  // picture stays in one batch with the blended ones of its texture page.
  if (mSoftware && state.blend == BlendMode::Auto && texture && alpha8 == 255 &&
      opaqueRegion(*cached, *texture))
    blend = BlendMode::None;
  SDL_Color color{static_cast<Uint8>((rgb >> 16) & 0xff), static_cast<Uint8>((rgb >> 8) & 0xff),
                  static_cast<Uint8>(rgb & 0xff), alpha8};
  if (blend == BlendMode::Screen && !mSoftware) {
    // The screen mode's factors take the source colour as it stands, so the
    // opacity goes into the colour itself.
    color.r = static_cast<Uint8>(std::lround(color.r * a));
    color.g = static_cast<Uint8>(std::lround(color.g * a));
    color.b = static_cast<Uint8>(std::lround(color.b * a));
  }
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (texture) {
    const auto& reg = texture->region();
    double sw = texture->source()->width(), sh = texture->source()->height();
    u0 = static_cast<float>(reg.x / sw);
    v0 = static_cast<float>(reg.y / sh);
    u1 = static_cast<float>((reg.x + reg.width) / sw);
    v1 = static_cast<float>((reg.y + reg.height) / sh);
  }
  const auto& m = state.world;
  if (mSoftware && m.b == 0 && m.c == 0) {
    drawAxisAligned(state, local, color, texture, tex, blend);
    return;
  }
  fillGround();
  if (mSoftware && tex && drawQuarterTurn(state, local, color, texture, tex, blend)) return;
  display::Rect area = local;
  // SDL's software rasteriser overflows on large triangles: there, big quads
  // are drawn as a grid of smaller ones.
  int cols = 1, rows = 1;
  if (mSoftware) {
    display::Rect out = m.transformRect(area);
    if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.width) ||
        !std::isfinite(out.height))
      return;  // a broken transform draws nothing
    // One cell needs no clipping: the output is asked only for bigger quads.
    const bool big = out.width > kSoftwareCell || out.height > kSoftwareCell;
    const double ow = big ? outputWidth() : 0, oh = big ? outputHeight() : 0;
    if (big && (out.width > ow || out.height > oh)) {
      // Larger than the output: only the part that can reach it is drawn,
      // so the grid stays as small as the output whatever the scale.
      double det = m.a * m.d - m.b * m.c;
      if (det == 0 || local.width <= 0 || local.height <= 0) return;
      display::Rect seen = m.inverted().transformRect({0, 0, ow, oh});
      double l = std::max(local.x, seen.x), t = std::max(local.y, seen.y);
      double r = std::min(local.right(), seen.right()), b = std::min(local.bottom(), seen.bottom());
      if (r <= l || b <= t) return;
      area = {l, t, r - l, b - t};
      float du = u1 - u0, dv = v1 - v0;
      u0 += static_cast<float>(du * (l - local.x) / local.width);
      u1 = u0 + static_cast<float>(du * area.width / local.width);
      v0 += static_cast<float>(dv * (t - local.y) / local.height);
      v1 = v0 + static_cast<float>(dv * area.height / local.height);
      out = m.transformRect(area);
    }
    auto cells = [](double size) {
      return static_cast<int>(
          std::clamp(std::ceil(size / kSoftwareCell), 1.0, double(kMaxSoftwareCells)));
    };
    cols = cells(out.width);
    rows = cells(out.height);
  }
  // Where the quad goes: its corners' box in output pixels.
  float l = 0, t = 0, r = 0, b = 0;
  for (int corner = 0; corner < 4; ++corner) {
    const display::Point p =
        m.transform(corner % 2 ? area.right() : area.x, corner / 2 ? area.bottom() : area.y);
    const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
    if (!std::isfinite(x) || !std::isfinite(y)) return;  // a broken transform draws nothing
    l = corner ? std::min(l, x) : x;
    r = corner ? std::max(r, x) : x;
    t = corner ? std::min(t, y) : y;
    b = corner ? std::max(b, y) : y;
  }
  Batch& batch = batchFor(tex, blend, l, t, r, b);
  auto vertex = [&](double fx, double fy) {
    display::Point p = m.transform(area.x + area.width * fx, area.y + area.height * fy);
    batch.vertices.push_back(
        {{static_cast<float>(p.x), static_cast<float>(p.y)},
         color,
         {static_cast<float>(u0 + (u1 - u0) * fx), static_cast<float>(v0 + (v1 - v0) * fy)}});
  };
  int base = static_cast<int>(batch.vertices.size());
  for (int row = 0; row <= rows; ++row)
    for (int c = 0; c <= cols; ++c)
      vertex(static_cast<double>(c) / cols, static_cast<double>(row) / rows);
  for (int row = 0; row < rows; ++row)
    for (int c = 0; c < cols; ++c) {
      int tl = base + row * (cols + 1) + c, tr = tl + 1, bl = tl + cols + 1, br = bl + 1;
      for (int i : {tl, tr, bl, tr, br, bl}) batch.indices.push_back(i);
    }
}

bool SdlRenderer::drawQuarterTurn(const display::RenderState& state, const display::Rect& local,
                                  SDL_Color color, const display::Texture* texture,
                                  SDL_Texture* tex, BlendMode blend) {
  const auto& m = state.world;
  const double scale = std::abs(m.b) + std::abs(m.c);
  // A turn of a quarter either way, without a mirror: x goes along y and y
  // against x (or the other way round).
  if (!(scale > 0) || std::abs(m.a) > 1e-9 * scale || std::abs(m.d) > 1e-9 * scale ||
      m.b * m.c >= 0)
    return false;
  const double w = std::abs(m.b) * local.width, h = std::abs(m.c) * local.height;
  if (!(w > 0) || !(h > 0) || w * h > 4.0 * mOutputW * mOutputH) return false;
  const display::Point p0 = m.transform(local.x, local.y);
  const display::Point p1 = m.transform(local.right(), local.bottom());
  if (!std::isfinite(p0.x) || !std::isfinite(p0.y) || !std::isfinite(p1.x) || !std::isfinite(p1.y))
    return true;  // a broken transform draws nothing
  // The unturned rectangle about the same centre; SDL turns it clockwise.
  const double cx = (p0.x + p1.x) / 2, cy = (p0.y + p1.y) / 2;
  const SDL_FRect out{static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2),
                      static_cast<float>(w), static_cast<float>(h)};
  const auto& reg = texture->region();
  const SDL_Rect src{static_cast<int>(std::floor(reg.x)), static_cast<int>(std::floor(reg.y)),
                     std::max(1, static_cast<int>(std::ceil(reg.width))),
                     std::max(1, static_cast<int>(std::ceil(reg.height)))};
  flush();
  SDL_BlendMode mode = sdlBlend(blend);
  if (SDL_SetTextureBlendMode(tex, mode) != 0) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
  SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(tex, color.a);
  SDL_RenderCopyExF(mRenderer, tex, &src, &out, m.b > 0 ? 90.0 : 270.0, nullptr, SDL_FLIP_NONE);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  ++mDrawCalls;
  return true;
}

void SdlRenderer::drawAxisAligned(const display::RenderState& state, const display::Rect& local,
                                  SDL_Color color, const display::Texture* texture,
                                  SDL_Texture* tex, BlendMode blend) {
  // The software renderer's blitter: exact for any size and for mirrored
  // images, where its triangle rasteriser is not.
  const auto& m = state.world;
  display::Point p0 = m.transform(local.x, local.y);
  display::Point p1 = m.transform(local.right(), local.bottom());
  if (!std::isfinite(p0.x) || !std::isfinite(p0.y) || !std::isfinite(p1.x) || !std::isfinite(p1.y))
    return;  // a broken transform draws nothing
  const bool flipX = p1.x < p0.x, flipY = p1.y < p0.y;
  display::Rect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x),
                    std::abs(p1.y - p0.y)};
  if (dst.width <= 0 || dst.height <= 0) return;
  // Only the part inside the output is drawn, so a huge scale costs nothing.
  // Its edges go to whole pixels, the pixels whose centres lie inside: two
  // pictures sharing an edge leave no seam and overlap nowhere, and a
  // picture drawn at its own size is copied as it is, SDL's fastest blit.
  const double ow = mOutputW, oh = mOutputH;
  const double l = std::round(std::max(dst.x, 0.0)), t = std::round(std::max(dst.y, 0.0));
  const double r = std::round(std::min(dst.right(), ow)),
               b = std::round(std::min(dst.bottom(), oh));
  if (r <= l || b <= t) return;
  const SDL_Rect out{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
                     static_cast<int>(b - t)};
  // Outside the clip (a frame redrawing only where it changed) nothing shows.
  if (!mClips.empty() && !SDL_HasIntersection(&out, &mClips.back())) return;
  flush();
  SDL_BlendMode mode = sdlBlend(blend);
  // What covers its area opaque leaves the ground under it unfilled; what
  // blends needs the ground first.
  if (color.a == 255 && (mode == SDL_BLENDMODE_NONE || (!tex && mode == SDL_BLENDMODE_BLEND))) {
    SDL_Rect seen = out;
    if (!mClips.empty()) SDL_IntersectRect(&out, &mClips.back(), &seen);
    // Covers too many to track: the ground goes down first, under it.
    if (!mGround.cover(seen)) fillGround();
  } else {
    fillGround();
  }
  if (!tex) {
    if (SDL_SetRenderDrawBlendMode(mRenderer, mode) != 0)
      SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_ADD);
    SDL_SetRenderDrawColor(mRenderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(mRenderer, &out);
    ++mDrawCalls;
    return;
  }
  // The texels behind the visible part, mirrored back where the image is.
  const auto& reg = texture->region();
  auto part = [](double v) { return std::clamp(v, 0.0, 1.0); };
  double fx0 = part((l - dst.x) / dst.width), fx1 = part((r - dst.x) / dst.width);
  double fy0 = part((t - dst.y) / dst.height), fy1 = part((b - dst.y) / dst.height);
  if (flipX) std::tie(fx0, fx1) = std::pair(1 - fx1, 1 - fx0);
  if (flipY) std::tie(fy0, fy1) = std::pair(1 - fy1, 1 - fy0);
  if (SDL_SetTextureBlendMode(tex, mode) != 0) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
  // A picture blended, or drawn at another size, mirrored, tinted or
  // faded: from its copy as it is drawn, straight onto the output.
  const SDL_Rect whole{static_cast<int>(std::round(dst.x)), static_cast<int>(std::round(dst.y)),
                       static_cast<int>(std::round(dst.right()) - std::round(dst.x)),
                       static_cast<int>(std::round(dst.bottom()) - std::round(dst.y))};
  // A picture known to be opaque is blended from its encoded copy: one run
  // a row, each copied whole, which is faster than SDL's plain copy.
  const bool opaquePicture = state.blend == BlendMode::Auto && blend == BlendMode::None;
  if (SDL_Surface* copy = preparedCopy(*texture, whole, flipX, flipY, color, mode, opaquePicture)) {
    drawCopy(*copy, SDL_Rect{out.x - whole.x, out.y - whole.y, out.w, out.h}, out,
             opaquePicture ? SDL_BLENDMODE_BLEND : mode);
    return;
  }
  // Trimmed regions sit inside local; local maps onto the region itself.
  SDL_Rect src{static_cast<int>(std::floor(reg.x + reg.width * fx0 + 1e-6)),
               static_cast<int>(std::floor(reg.y + reg.height * fy0 + 1e-6)), 0, 0};
  src.w = std::max(1, static_cast<int>(std::ceil(reg.x + reg.width * fx1 - 1e-6)) - src.x);
  src.h = std::max(1, static_cast<int>(std::ceil(reg.y + reg.height * fy1 - 1e-6)) - src.y);
  SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(tex, color.a);
  if (flipX || flipY) {
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(mRenderer, tex, &src, &out, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else {
    SDL_RenderCopy(mRenderer, tex, &src, &out);
  }
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  ++mDrawCalls;
}

SDL_Surface* SdlRenderer::output() const {
  return mSurface ? mSurface : mWindow ? SDL_GetWindowSurface(mWindow) : nullptr;
}

SDL_Surface* SdlRenderer::preparedCopy(const display::Texture& texture, const SDL_Rect& whole,
                                       bool flipX, bool flipY, SDL_Color color, SDL_BlendMode mode,
                                       bool opaque) {
  const auto& src = texture.source();
  if (!mTextureFormat || !src || whole.w <= 0 || whole.h <= 0) return nullptr;
  // Only plain blending and plain copies: the other modes stay with SDL.
  const bool blends = mode == SDL_BLENDMODE_BLEND;
  if (!blends && !(mode == SDL_BLENDMODE_NONE && color.a == 255)) return nullptr;
  const auto& reg = texture.region();
  PreparedCopies::Key key;
  key.source = src->id();
  key.version = src->version();
  key.x = static_cast<int>(std::floor(reg.x + 1e-6));
  key.y = static_cast<int>(std::floor(reg.y + 1e-6));
  key.w = static_cast<int>(std::ceil(reg.x + reg.width - 1e-6)) - key.x;
  key.h = static_cast<int>(std::ceil(reg.y + reg.height - 1e-6)) - key.y;
  key.outW = whole.w;
  key.outH = whole.h;
  key.flipX = flipX;
  key.flipY = flipY;
  key.smooth = src->smoothing;
  key.rgb = (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
  key.alpha = blends ? color.a : 255;
  // A picture that may hold transparent pixels, copied as it is, stays
  // with SDL: its copy could not be encoded.
  if (!blends && !opaque && key.w == whole.w && key.h == whole.h && !flipX && !flipY &&
      key.rgb == 0xffffff)
    return nullptr;
  if (!output()) return nullptr;
  return mCopies.find(
      key,
      [&](const PreparedCopies::Key& k) {
        SDL_Surface* made = nullptr;
        withPixels(*src, [&](const SDL_Surface& pixels) {
          made = PreparedCopies::make(k, pixels, mTextureFormat);
        });
        return made;
      },
      mFrames);
}

void SdlRenderer::drawCopy(SDL_Surface& copy, SDL_Rect part, SDL_Rect out, SDL_BlendMode mode) {
  // What SDL has queued goes first; its next commands set their own clip.
  SDL_RenderFlush(mRenderer);
  SDL_Surface* target = output();
  SDL_SetClipRect(target, mClips.empty() ? nullptr : &mClips.back());
  SDL_SetSurfaceBlendMode(&copy, mode);
  SDL_BlitSurface(&copy, &part, target, &out);
  ++mDrawCalls;
}

void SdlRenderer::pushClip(const display::RenderState& state, const display::Rect& local) {
  display::Rect out = state.world.transformRect(local);
  SDL_Rect r{0, 0, 0, 0};
  if (std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.width) &&
      std::isfinite(out.height)) {
    // Pixels whose centres lie inside the rectangle.
    const double lim = 1 << 24;
    auto edge = [lim](double v) { return static_cast<int>(std::clamp(std::round(v), -lim, lim)); };
    r.x = edge(out.x);
    r.y = edge(out.y);
    r.w = std::max(0, edge(out.right()) - r.x);
    r.h = std::max(0, edge(out.bottom()) - r.y);
  }
  if (!mClips.empty()) {
    SDL_Rect inner{0, 0, 0, 0};
    if (!SDL_IntersectRect(&mClips.back(), &r, &inner)) inner = {0, 0, 0, 0};
    r = inner;
  }
  flush();
  mClips.push_back(r);
  applyClip();
}

void SdlRenderer::popClip() {
  if (mClips.size() <= mBaseClips) return;
  flush();
  mClips.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  if (mClips.empty()) {
    SDL_RenderSetClipRect(mRenderer, nullptr);
  } else if (!SDL_RectEmpty(&mClips.back())) {
    SDL_RenderSetClipRect(mRenderer, &mClips.back());
  }
  // An empty clip draws nothing: drawQuad returns before reaching SDL.
}

bool SdlRenderer::writePng(const std::string& path) {
  int w = outputWidth(), h = outputHeight();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                 shot->pitch) == 0;
  if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) trace("screenshot failed: " + path + ": " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace platform::render
