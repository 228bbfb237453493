/*
 * Draws a texture as one quad, either directly or through a cached filtered picture, and narrows
 * hit tests with an optional mask.
 */
#include "platform/display/Image.h"

#include "platform/display/AlphaMask.h"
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
    // A frame x of -3 puts the region 3 units in from the left.
    r.x = -f->x;
    r.y = -f->y;
  }
  const RenderState s = stateUnder(parentState);
  if (s.filter) {
    // When the cache yields no picture nothing is drawn, not even the unfiltered texture.
    if (const BakedImage* b = mFilterCache.get(*s.filter, *mTexture)) {
      const Rect& br = b->texture->region();
      sink.drawQuad(s, {r.x + b->offsetX, r.y + b->offsetY, br.width, br.height}, color,
                    b->texture.get());
    }
    return;
  }
  // Without a filter the baked picture is no longer needed, so it is let go here.
  if (mFilterCache.holds()) mFilterCache.clear();
  sink.drawQuad(s, r, color, mTexture.get());
}

DisplayObject* Image::hitTest(Point local) {
  DisplayObject* hit = DisplayObject::hitTest(local);
  // The mask can only take away hits that the base class found.
  if (!hit || !hitMask) return hit;
  return hitMask->hit(local.x, local.y) ? hit : nullptr;
}

void Image::dispose() {
  mTexture.reset();
  mFilterCache.clear();
  hitMask.reset();
  DisplayObject::dispose();
}

}  // namespace platform::display
