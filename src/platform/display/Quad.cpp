/*
 * Draws the rectangle as a single quad without a texture.
 */
#include "platform/display/Quad.h"

#include "platform/display/RenderSink.h"
#include "platform/display/filters/Filter.h"

namespace platform::display {

void Quad::render(RenderSink& sink, const RenderState& parentState) {
  if (!visible || alpha <= 0 || disposed()) return;
  RenderState s = stateUnder(parentState);
  uint32_t rgb = color;
  // Works on local copies, so the quad's own color and alpha stay unfiltered.
  if (s.filter) s.filter->filterColor(rgb, s.alpha);
  sink.drawQuad(s, localBounds(), rgb, nullptr);
}

}  // namespace platform::display
