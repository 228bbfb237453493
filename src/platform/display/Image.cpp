#include "platform/display/Image.h"

#include "platform/display/RenderSink.h"

namespace platform::display {

Rect Image::localBounds() const {
  if (!mTexture) return {};
  return {0, 0, mTexture->width(), mTexture->height()};
}

void Image::render(RenderSink& sink, const RenderState& parentState) {
  if (!mTexture || !visible || alpha <= 0 || disposed()) return;
  // A trimmed atlas region sits inside its untrimmed frame.
  Rect r{0, 0, mTexture->region().width, mTexture->region().height};
  if (const auto& f = mTexture->frame()) {
    r.x = -f->x;
    r.y = -f->y;
  }
  sink.drawQuad(stateUnder(parentState), r, color, mTexture.get());
}

void Image::dispose() {
  mTexture.reset();
  DisplayObject::dispose();
}

}  // namespace platform::display
