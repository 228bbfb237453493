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
  display::Rect r = Container::localBounds();
  if (mWidth > 0) r.width = std::max(r.width, mWidth - r.x);
  if (mHeight > 0) r.height = std::max(r.height, mHeight - r.y);
  return r;
}

}  // namespace platform::ui
