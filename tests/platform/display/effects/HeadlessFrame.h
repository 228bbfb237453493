#pragma once
// Draws a stage of 320 x 240 headless at one pixel per unit and reads the
// frame back, for pixel checks.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/render/SdlRenderer.h"

class HeadlessFrame {
 public:
  static constexpr int kWidth = 320, kHeight = 240;
  HeadlessFrame();

  platform::display::Stage& stage() { return *mStage; }
  // Draws the stage on black and reads the pixels back.
  void draw();
  // 0xrrggbb of the last frame.
  uint32_t rgb(int x, int y) const {
    return mPixels[static_cast<size_t>(y) * kWidth + x] & 0xffffff;
  }
  int drawCalls() const { return mRenderer->drawCalls(); }

 private:
  std::unique_ptr<platform::render::SdlRenderer> mRenderer;
  std::shared_ptr<platform::display::Stage> mStage;
  std::vector<uint32_t> mPixels;  // 0xaarrggbb
};

// A texture of one colour, or of a left and a right half.
std::shared_ptr<platform::display::Texture> solidTexture(int w, int h, uint32_t argb);
