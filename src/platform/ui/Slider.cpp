/*
 * Keeps a number within a range and shows it by the thumb's place along the track. Touches and the
 * range setters go through setValue, which snaps, clamps, places the thumb and sends EVENT_CHANGE
 * if the number changed. layoutThumb turns the value into an x and onTouch turns an x back into a
 * value, both over the track's width less the thumb's. The skins take no touches themselves;
 * hitTest answers for the whole slider.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Touch.h"
#include "platform/ui/Button.h"

namespace platform::ui {

Slider::Slider() {
  mTouchListener =
      addEventListener(display::EVENT_TOUCH, [this](display::Event& e) { onTouch(e); });
}

void Slider::setTrackSkin(DisplayObjectPtr skin) {
  if (mTrack) removeChild(mTrack);
  mTrack = std::move(skin);
  if (mTrack) {
    mTrack->touchable = false;
    addChildAt(mTrack, 0);
    if (mWidth > 0 || mHeight > 0) setDisplaySize(*mTrack, mWidth, mHeight);
  }
  layoutThumb();
}

void Slider::setThumbSkin(DisplayObjectPtr skin) {
  if (mThumb) removeChild(mThumb);
  mThumb = std::move(skin);
  if (mThumb) {
    mThumb->touchable = false;
    addChild(mThumb);
  }
  layoutThumb();
}

void Slider::setMinimum(double v) {
  mMinimum = std::isfinite(v) ? v : 0;
  // Fits the current value to the new range, which may itself send EVENT_CHANGE.
  setValue(mValue);
}

void Slider::setMaximum(double v) {
  mMaximum = std::isfinite(v) ? v : 0;
  setValue(mValue);
}

void Slider::setStep(double v) {
  mStep = std::isfinite(v) && v > 0 ? v : 0;
  setValue(mValue);
}

void Slider::setValue(double v) {
  if (!std::isfinite(v)) v = mMinimum;
  // std::clamp needs ordered limits; a maximum below the minimum leaves the minimum as the one
  // value.
  const double hi = std::max(mMinimum, mMaximum);
  // Snapped before clamping, so the maximum stays reachable off the step grid: with 0 to 10 in
  // steps of 4, 10 snaps to 12 and is clamped back to 10.
  if (mStep > 0) v = mMinimum + std::round((v - mMinimum) / mStep) * mStep;
  v = std::clamp(v, mMinimum, hi);
  if (v == mValue) {
    // The range may have moved around an unchanged value, so the thumb is placed anyway.
    layoutThumb();
    return;
  }
  mValue = v;
  layoutThumb();
  dispatchEventWith(EVENT_CHANGE);
}

void Slider::setSize(double w, double h) {
  mWidth = std::max(0.0, w);
  mHeight = std::max(0.0, h);
  if (mTrack) setDisplaySize(*mTrack, mWidth, mHeight);
  layoutThumb();
}

double Slider::trackWidth() const {
  if (mWidth > 0) return mWidth;
  return mTrack ? mTrack->getBounds(this).width : 0;
}

double Slider::thumbWidth() const { return mThumb ? mThumb->getBounds(mThumb.get()).width : 0; }

void Slider::layoutThumb() {
  if (!mThumb) return;
  // thumbWidth is measured in the thumb's own space, hence the scale.
  const double span = std::max(0.0, trackWidth() - thumbWidth() * mThumb->scaleX);
  const double range = mMaximum - mMinimum;
  const double ratio = range > 0 ? (mValue - mMinimum) / range : 0;
  mThumb->x = span * ratio;
  const double h = mHeight > 0 ? mHeight : (mTrack ? mTrack->getBounds(this).height : 0);
  mThumb->y = (h - mThumb->getBounds(this).height) / 2;
}

display::Rect Slider::localBounds() const {
  display::Rect own{0, 0, trackWidth(), mHeight};
  return own.united(Container::localBounds());
}

DisplayObject* Slider::hitTest(display::Point local) {
  if (!visible || !takesTouches() || disposed()) return nullptr;
  return localBounds().contains(local.x, local.y) ? this : nullptr;
}

void Slider::onTouch(display::Event& e) {
  auto* te = dynamic_cast<display::TouchEvent*>(&e);
  if (!te || !mEnabled) return;
  const display::Touch* t = te->getTouch(this);
  if (!t) return;
  if (t->phase == display::TouchPhase::Began) mTouchId = t->id;
  if (t->id != mTouchId) return;
  // The touch is let go, but its last position still sets the value below.
  if (t->phase == display::TouchPhase::Ended) mTouchId = -1;
  const double thumb = mThumb ? thumbWidth() * mThumb->scaleX : 0;
  const double span = trackWidth() - thumb;
  if (span <= 0) return;
  // Centres the thumb under the finger: on a track of 200 with a thumb of 20, x = 100 gives 90 /
  // 180, half the range.
  const double px = t->getLocation(*this).x - thumb / 2;
  setValue(mMinimum + std::clamp(px / span, 0.0, 1.0) * (mMaximum - mMinimum));
}

const display::TweenProperties& Slider::classTweenProperties() {
  using T = Slider;
  static const display::TweenProperties table(
      "Slider", &DisplayObject::classTweenProperties(),
      {
          display::TweenProperties::accessor<T>("value", &T::value, &T::setValue),
      });
  return table;
}

}  // namespace platform::ui
