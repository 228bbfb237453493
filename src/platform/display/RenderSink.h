#pragma once
// What the display tree draws into: the renderer, or a counter in tests.
#include <cstdint>

#include "platform/display/BlendMode.h"
#include "platform/display/Geometry.h"

namespace platform::display {

class Texture;

struct RenderState {
  Matrix world;
  double alpha = 1;
  BlendMode blend = BlendMode::Normal;
};

class RenderSink {
 public:
  virtual ~RenderSink() = default;
  // One rectangle of local coordinates, filled with the texture (or the
  // plain colour when there is none), tinted by rgb, through state.world.
  virtual void drawQuad(const RenderState& state, const Rect& local, uint32_t rgb,
                        const Texture* texture) = 0;
};

}  // namespace platform::display
