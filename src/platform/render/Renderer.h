#pragma once
// Draws the display tree. One implementation over SDL2's renderer, in a
// window on the GPU or headless into a software surface.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/RenderSink.h"

namespace platform::render {

class Renderer : public display::RenderSink {
 public:
  virtual void beginFrame(uint32_t clearRgb) = 0;
  // Whether the picture presented last stays in the output, so that a frame
  // may redraw only where it changed (a software renderer in a window).
  virtual bool keepsPixels() const { return false; }
  // Starts a frame that clears and draws only inside the area (output
  // pixels), leaving the rest as it was; only when keepsPixels().
  virtual void beginFrameIn(uint32_t clearRgb, const display::Rect& area) {
    (void)area;
    beginFrame(clearRgb);
  }
  // Flushes what is batched and, when present is true, shows the frame.
  virtual void endFrame(bool present = true) = 0;
  // Shows the frames drawn since the last present (ended without showing)
  // where they drew: only the areas (output pixels) reach the screen when
  // the output keeps its pixels, else the whole output does. The pixels it
  // put on the screen.
  virtual int64_t presentAreas(const std::vector<display::Rect>& areas) {
    (void)areas;
    endFrame(true);
    return int64_t{outputWidth()} * outputHeight();
  }
  virtual int outputWidth() const = 0;
  virtual int outputHeight() const = 0;
  // Writes the last frame drawn as PNG; false with a trace line on failure.
  virtual bool writePng(const std::string& path) = 0;
  virtual bool headless() const = 0;
  // Draw calls issued in the last frame (each a batch of quads).
  virtual int drawCalls() const = 0;
};

}  // namespace platform::render
