/*
 * Pairs an offscreen renderer with a stage of the same size and copies each drawn frame into a
 * buffer, which the tests read after draw().
 */
#include "HeadlessFrame.h"

#include <gtest/gtest.h>

using namespace platform::display;

HeadlessFrame::HeadlessFrame()
    : mRenderer(platform::render::SdlRenderer::createHeadless(kWidth, kHeight)),
      mStage(std::make_shared<Stage>(kWidth, kHeight)),
      mPixels(static_cast<size_t>(kWidth) * kHeight) {}

void HeadlessFrame::draw() {
  ASSERT_TRUE(mRenderer);
  mRenderer->beginFrame(0);
  mStage->render(*mRenderer, RenderState{});
  mRenderer->endFrame(false);
  // Rows are packed at 320 * 4 = 1280 bytes, which rgb() relies on when it indexes y * kWidth + x.
  ASSERT_EQ(SDL_RenderReadPixels(mRenderer->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                 mPixels.data(), kWidth * 4),
            0);
}

std::shared_ptr<Texture> solidTexture(int w, int h, uint32_t argb) {
  return Texture::fromSource(TextureSource::solid(w, h, argb));
}
