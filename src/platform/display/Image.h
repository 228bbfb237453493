#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/display/filters/FilterCache.h"

namespace platform::display {

class AlphaMask;

// A texture drawn at its own size (scaled by the object's scale), tinted
// by color. An image without a texture draws nothing.
class Image : public DisplayObject {
 public:
  explicit Image(std::shared_ptr<Texture> texture = nullptr) : mTexture(std::move(texture)) {}

  const std::shared_ptr<Texture>& texture() const { return mTexture; }
  // Keeps the current scale; readjustSize is implied by the new texture.
  void setTexture(std::shared_ptr<Texture> texture) { mTexture = std::move(texture); }

  Rect localBounds() const override;
  // With a hit mask, only the mask's opaque pixels are hit.
  DisplayObject* hitTest(Point local) override;
  void render(RenderSink& sink, const RenderState& parentState) override;
  void dispose() override;

  uint32_t color = 0xffffff;
  bool smoothing = true;
  // Lines up one to one with the image's own coordinates.
  std::shared_ptr<AlphaMask> hitMask;

 private:
  std::shared_ptr<Texture> mTexture;
  FilterCache mFilterCache;
};

}  // namespace platform::display
