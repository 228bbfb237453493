/*
 * A rectangle with its corner at the local origin, whose size and colour are read afresh at each
 * render.
 */
#pragma once
#include <cstdint>

#include "platform/display/DisplayObject.h"

namespace platform::display {

// A filled rectangle of one colour.
class Quad : public DisplayObject {
 public:
  Quad(double width, double height, uint32_t rgb = 0xffffff)
      : color(rgb), mWidth(width), mHeight(height) {}

  Rect localBounds() const override { return {0, 0, mWidth, mHeight}; }
  // Bounds are computed on request, so there is nothing else to update.
  void setSize(double w, double h) { mWidth = w, mHeight = h; }
  void render(RenderSink& sink, const RenderState& parentState) override;

  uint32_t color;

 private:
  double mWidth, mHeight;
};

}  // namespace platform::display
