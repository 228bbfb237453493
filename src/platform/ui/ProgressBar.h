#pragma once
// A bar filled from the left in proportion to value between minimum and
// maximum. The value is clamped to the range; a range of no width (a
// maximum of 0 over a minimum of 0, say) shows the bar empty. The fill is
// usually a nine-slice image, so its ends keep their shape.
#include "platform/ui/Control.h"

namespace platform::ui {

class ProgressBar : public Control {
 public:
  void setBackgroundSkin(DisplayObjectPtr skin);
  void setFillSkin(DisplayObjectPtr skin);
  DisplayObject* fillSkin() const { return mFill.get(); }

  double minimum() const { return mMinimum; }
  double maximum() const { return mMaximum; }
  double value() const { return mValue; }
  void setMinimum(double v);
  void setMaximum(double v);
  void setValue(double v);
  // 0..1: how much of the bar is filled.
  double ratio() const;

  // Zero means the background's size.
  void setSize(double w, double h);
  // Space between the background's edge and the fill, which is as tall as
  // the background inside the padding.
  double paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
  void invalidate() override { layoutFill(); }

  display::Rect localBounds() const override;

  static const display::TweenProperties& classTweenProperties();
  const display::TweenProperties& tweenProperties() const override {
    return classTweenProperties();
  }

 private:
  void layoutFill();
  DisplayObjectPtr mBackground, mFill;
  double mMinimum = 0, mMaximum = 1, mValue = 0;
  double mWidth = 0, mHeight = 0;
};

}  // namespace platform::ui
