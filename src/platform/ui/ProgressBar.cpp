/*
 * Shows a value as two child skins, a background and a fill whose width is worked out afresh from
 * the ratio. Every setter ends in layoutFill, the range setters by way of setValue, so the fill
 * follows a change of skin, range, value or size at once. The paddings are plain fields: a new
 * padding shows only after invalidate or the next setter call.
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

void ProgressBar::setBackgroundSkin(DisplayObjectPtr skin) {
  if (mBackground) removeChild(mBackground);
  mBackground = std::move(skin);
  if (mBackground) {
    mBackground->touchable = false;
    // Index 0 keeps the background beneath the fill, whichever of the two is set first.
    addChildAt(mBackground, 0);
  }
  layoutFill();
}

void ProgressBar::setFillSkin(DisplayObjectPtr skin) {
  if (mFill) removeChild(mFill);
  mFill = std::move(skin);
  if (mFill) {
    mFill->touchable = false;
    addChild(mFill);
  }
  layoutFill();
}

void ProgressBar::setMinimum(double v) {
  mMinimum = std::isfinite(v) ? v : 0;
  setValue(mValue);
}

void ProgressBar::setMaximum(double v) {
  mMaximum = std::isfinite(v) ? v : 0;
  setValue(mValue);
}

void ProgressBar::setValue(double v) {
  if (!std::isfinite(v)) v = mMinimum;
  // std::clamp needs its bounds in order, so an empty or reversed range gives the minimum instead.
  // Set the range before the value: from 0..1 at 0.5, setMinimum(50) moves the value to 50, and
  // setMaximum(100) leaves it there.
  mValue = mMaximum > mMinimum ? std::clamp(v, mMinimum, mMaximum) : mMinimum;
  layoutFill();
}

double ProgressBar::ratio() const {
  if (!(mMaximum > mMinimum)) return 0;
  return std::clamp((mValue - mMinimum) / (mMaximum - mMinimum), 0.0, 1.0);
}

void ProgressBar::setSize(double w, double h) {
  mWidth = std::max(0.0, w);
  mHeight = std::max(0.0, h);
  if (mBackground) setDisplaySize(*mBackground, mWidth, mHeight);
  layoutFill();
}

display::Rect ProgressBar::localBounds() const {
  if (mWidth > 0 && mHeight > 0) return {0, 0, mWidth, mHeight};
  return Container::localBounds();
}

void ProgressBar::layoutFill() {
  if (!mFill) return;
  const display::Rect full =
      mBackground ? mBackground->getBounds(this) : display::Rect{0, 0, mWidth, mHeight};
  const double span = std::max(0.0, full.width - paddingLeft - paddingRight);
  // With a background 200 wide, paddings of 4 left and right and a ratio of 0.25, the span is 192
  // and the fill 48.
  const double fillWidth = span * ratio();
  mFill->x = full.x + paddingLeft;
  mFill->y = full.y + paddingTop;
  mFill->visible = fillWidth > 0;
  const double fillHeight = std::max(0.0, full.height - paddingTop - paddingBottom);
  if (fillWidth > 0) setDisplaySize(*mFill, fillWidth, fillHeight);
}

const display::TweenProperties& ProgressBar::classTweenProperties() {
  using T = ProgressBar;
  static const display::TweenProperties table(
      "ProgressBar", &DisplayObject::classTweenProperties(),
      {
          display::TweenProperties::accessor<T>("value", &T::value, &T::setValue),
          display::TweenProperties::accessor<T>("minimum", &T::minimum, &T::setMinimum),
          display::TweenProperties::accessor<T>("maximum", &T::maximum, &T::setMaximum),
      });
  return table;
}

}  // namespace platform::ui
