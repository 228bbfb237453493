#include "platform/display/Quad.h"

#include "platform/display/RenderSink.h"

namespace platform::display {

void Quad::render(RenderSink& sink, const RenderState& parentState) {
  if (!visible || alpha <= 0 || disposed()) return;
  sink.drawQuad(stateUnder(parentState), localBounds(), color, nullptr);
}

}  // namespace platform::display
