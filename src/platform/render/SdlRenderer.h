#pragma once
#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Ground.h"
#include "platform/render/PreparedCopies.h"
#include "platform/render/Renderer.h"

namespace platform::display {
class TextureSource;
}

namespace platform::render {

class SdlRenderer final : public Renderer {
 public:
  // A window of the given size; null (and a trace line) when SDL cannot make one.
  static std::unique_ptr<SdlRenderer> createWindow(const std::string& title, int width, int height);
  // Draws into a memory surface of the given size with SDL's software renderer.
  static std::unique_ptr<SdlRenderer> createHeadless(int width, int height);
  ~SdlRenderer() override;

  void beginFrame(uint32_t clearRgb) override;
  void endFrame(bool present = true) override;
  int64_t presentAreas(const std::vector<display::Rect>& areas) override;
  bool keepsPixels() const override;
  void beginFrameIn(uint32_t clearRgb, const display::Rect& area) override;
  int outputWidth() const override;
  int outputHeight() const override;
  bool writePng(const std::string& path) override;
  bool headless() const override { return mSurface != nullptr; }
  int drawCalls() const override { return mLastDrawCalls; }

  void drawQuad(const display::RenderState& state, const display::Rect& local, uint32_t rgb,
                const display::Texture* texture) override;
  void pushClip(const display::RenderState& state, const display::Rect& local) override;
  void popClip() override;

  SDL_Renderer* sdl() const { return mRenderer; }
  const PreparedCopies& preparedCopies() const { return mCopies; }
  // Whether every pixel of the area of the 32-bit surface is opaque: such a
  // picture drawn at full opacity needs no blending.
  static bool opaque(const SDL_Surface& surface, const SDL_Rect& area);
  SDL_Window* window() const { return mWindow; }
  // Whether the renderer draws in software (SDL's own, into the window's
  // surface or a memory one).
  bool software() const { return mSoftware; }
  // The name of what rasterises a GPU renderer's pictures ("llvmpipe ..."),
  // empty when it cannot be asked.
  static std::string glRasteriser();
  // Whether that name is a rasteriser that runs on the CPU.
  static bool softwareRasteriser(const std::string& name);

 private:
  SdlRenderer() = default;
  // Checks the new renderer and notes whether it draws in software.
  static std::unique_ptr<SdlRenderer> finish(std::unique_ptr<SdlRenderer> r);
  void flush();
  void drawAxisAligned(const display::RenderState& state, const display::Rect& local,
                       SDL_Color color, const display::Texture* texture, SDL_Texture* tex,
                       display::BlendMode blend);
  // A picture turned by a quarter turn, through SDL's rotating copy: its
  // triangle rasteriser draws such quads with their texture turned back.
  // False when the quad is not one (or too large to turn as a whole).
  bool drawQuarterTurn(const display::RenderState& state, const display::Rect& local,
                       SDL_Color color, const display::Texture* texture, SDL_Texture* tex,
                       display::BlendMode blend);
  // The picture's copy as drawn at the size of whole (output pixels, the
  // whole picture even where it leaves the output), mirrored, tinted and
  // faded, once it is worth keeping; null for what SDL draws as fast.
  SDL_Surface* preparedCopy(const display::Texture& texture, const SDL_Rect& whole, bool flipX,
                            bool flipY, SDL_Color color, SDL_BlendMode mode, bool opaque);
  // Blits the part of a copy straight onto the output, after what SDL has
  // queued and within the clip.
  void drawCopy(SDL_Surface& copy, SDL_Rect part, SDL_Rect out, SDL_BlendMode mode);
  // Fills what shows of the frame's ground, before anything blends over it.
  void fillGround();
  // The surface the software renderer draws into.
  SDL_Surface* output() const;
  void purgeTextures();
  void applyClip();

  // Calls use with the source's pixels: its own while decoded, else those
  // of the software renderer's copy (in the copy's format, all of the
  // picture), else decoded again.
  template <class Use>
  void withPixels(const display::TextureSource& source, Use&& use);

  struct Cached {
    std::weak_ptr<display::TextureSource> source;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    std::map<std::array<int, 4>, bool> opaque;
    // Kept without its alpha channel, as the whole picture is opaque: copied
    // as plain rows. Its changes are uploaded as a new copy.
    bool solid = false;
    // The copy can be read in place (the software renderer's own surface).
    bool readable = false;
  };
  // The texture's entry, its pixels uploaded as they are now; null when
  // the upload fails.
  Cached* gpuTexture(const display::Texture& texture);
  // The texture's region is opaque (worked out once per region and upload).
  bool opaqueRegion(Cached& cached, const display::Texture& texture);
  SDL_Window* mWindow = nullptr;
  SDL_Surface* mSurface = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  std::unordered_map<uint64_t, Cached> mTextures;
  PreparedCopies mCopies;
  Ground mGround;
  uint32_t mGroundRgb = 0;
  // Quads waiting to be drawn, one batch per texture page and blending in
  // the order drawn; mOpenBatches of mBatches are open (the rest keep their
  // storage for the next frame).
  struct Batch {
    SDL_Texture* texture = nullptr;
    display::BlendMode blend = display::BlendMode::Normal;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    float l = 0, t = 0, r = 0, b = 0;  // what its quads reach, in output pixels
  };
  // The batch a quad reaching (l, t)-(r, b) joins: the latest open one of
  // its texture and blending that nothing after it overlaps, or a new one.
  Batch& batchFor(SDL_Texture* texture, display::BlendMode blend, float l, float t, float r,
                  float b);
  std::vector<Batch> mBatches;
  size_t mOpenBatches = 0;
  static constexpr size_t kBatchLookBack = 8;
  // Clip rectangles in output pixels, each within the one before.
  std::vector<SDL_Rect> mClips;
  size_t mBaseClips = 0;           // the frame's own area, which the frame's pops keep
  int mOutputW = 0, mOutputH = 0;  // taken at the start of each frame
  // The output's size when a frame was last presented (0 before the first).
  int mPresentedW = 0, mPresentedH = 0;
  int mDrawCalls = 0;
  int mLastDrawCalls = 0;
  int mFrames = 0;
  bool mSoftware = false;
  // The software renderer's pictures are kept in the output's own channel
  // order: its blitters copy and blend those fast, and convert every pixel
  // of any other order one by one. 0 keeps SDL's choice.
  Uint32 mTextureFormat = 0;
  static constexpr double kSoftwareCell = 256;
  static constexpr int kMaxSoftwareCells = 64;
};

}  // namespace platform::render
