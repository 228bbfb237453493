#pragma once
// A thumb dragged along a track to pick a value between minimum and maximum
// in steps (0: any value). EVENT_CHANGE follows each change of the value,
// whether by the finger or by setValue.
#include "platform/ui/Control.h"

namespace platform::ui {

class Slider : public Control {
 public:
  Slider();

  void setTrackSkin(DisplayObjectPtr skin);
  void setThumbSkin(DisplayObjectPtr skin);
  DisplayObject* thumb() const { return mThumb.get(); }

  double minimum() const { return mMinimum; }
  double maximum() const { return mMaximum; }
  double step() const { return mStep; }
  double value() const { return mValue; }
  void setMinimum(double v);
  void setMaximum(double v);
  void setStep(double v);
  // Clamped to the range and snapped to the nearest step from the minimum.
  void setValue(double v);

  bool isEnabled() const { return mEnabled; }
  void setEnabled(bool enabled) { mEnabled = enabled; }

  void setSize(double w, double h);
  void invalidate() override { layoutThumb(); }

  display::Rect localBounds() const override;
  DisplayObject* hitTest(display::Point local) override;

  static const display::TweenProperties& classTweenProperties();
  const display::TweenProperties& tweenProperties() const override {
    return classTweenProperties();
  }

 private:
  void onTouch(display::Event& e);
  void layoutThumb();
  double trackWidth() const;
  double thumbWidth() const;

  DisplayObjectPtr mTrack, mThumb;
  double mMinimum = 0, mMaximum = 1, mStep = 0, mValue = 0;
  double mWidth = 0, mHeight = 0;
  bool mEnabled = true;
  int64_t mTouchId = -1;
  runtime::Subscription mTouchListener;
};

}  // namespace platform::ui
