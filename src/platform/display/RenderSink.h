#pragma once
// What the display tree draws into: the renderer, or a counter in tests.
#include <cstdint>

#include "platform/display/BlendMode.h"
#include "platform/display/Geometry.h"

namespace platform::display {

class Texture;
class Filter;

struct RenderState {
  Matrix world;
  double alpha = 1;
  // Auto until an object sets a mode: blended as normal, except that the
  // renderer copies a picture it knows to be opaque at full opacity.
  BlendMode blend = BlendMode::Auto;
  const Filter* filter = nullptr;  // the nearest filter set on the object or above it
};

class RenderSink {
 public:
  virtual ~RenderSink() = default;
  // One rectangle of local coordinates, filled with the texture (or the
  // plain colour when there is none), tinted by rgb, through state.world.
  virtual void drawQuad(const RenderState& state, const Rect& local, uint32_t rgb,
                        const Texture* texture) = 0;
  // Until the matching popClip, only the part of what is drawn inside this
  // rectangle (local coordinates through state.world; its bounding box when
  // rotated) shows, within any clip pushed before.
  virtual void pushClip(const RenderState& state, const Rect& local) {
    (void)state;
    (void)local;
  }
  virtual void popClip() {}
};

}  // namespace platform::display
