#include "platform/ui/Panel.h"

#include <algorithm>

namespace platform::ui {

void Panel::setBackgroundSkin(DisplayObjectPtr skin) {
  if (mBackground) removeChild(mBackground);
  mBackground = std::move(skin);
  if (!mBackground) return;
  addChildAt(mBackground, 0);
  if (mWidth > 0 || mHeight > 0) setDisplaySize(*mBackground, mWidth, mHeight);
}

void Panel::setSize(double w, double h) {
  mWidth = std::max(0.0, w);
  mHeight = std::max(0.0, h);
  if (mBackground) setDisplaySize(*mBackground, mWidth, mHeight);
}

display::Rect Panel::localBounds() const {
  // A declared size is the panel's box from its origin, whatever its
  // children cover; they may reach beyond it.
  display::Rect r = Container::localBounds();
  if (mWidth > 0) {
    const double left = std::min(r.x, 0.0), right = std::max(r.right(), mWidth);
    r.x = left;
    r.width = right - left;
  }
  if (mHeight > 0) {
    const double top = std::min(r.y, 0.0), bottom = std::max(r.bottom(), mHeight);
    r.y = top;
    r.height = bottom - top;
  }
  return r;
}

}  // namespace platform::ui
