#include "platform/ui/ModalLayer.h"

#include "platform/display/Stage.h"

namespace platform::ui {

display::DisplayObject* ModalLayer::hitTest(display::Point local) {
  if (!visible || !takesTouches() || disposed()) return nullptr;
  if (auto* hit = Container::hitTest(local)) return hit;
  if (!modal || numChildren() == 0) return nullptr;
  display::Rect r;
  if (area) {
    r = *area;
  } else if (display::Stage* s = stage()) {
    // The stage's rectangle in this layer's space (layers are not transformed
    // in practice; take the bounding box otherwise).
    display::Point a = globalToLocal({0, 0});
    display::Point b = globalToLocal({s->stageWidth(), s->stageHeight()});
    r = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  } else {
    return this;
  }
  return r.contains(local.x, local.y) ? this : nullptr;
}

}  // namespace platform::ui
