#pragma once
// A colour-matrix filter driven by four numbers, each 0 for no change: the
// matrix is rebuilt from the identity as brightness, then contrast, then hue,
// then saturation. Tweens reach the numbers by name.
#include "platform/display/Tweenable.h"
#include "platform/display/filters/ColorMatrixFilter.h"

namespace platform::display {

class ColorFilter : public ColorMatrixFilter, public Tweenable {
 public:
  ColorFilter() = default;

  double brightness() const { return mBrightness; }
  double contrast() const { return mContrast; }
  double hue() const { return mHue; }
  double saturation() const { return mSaturation; }
  void setBrightness(double v) { mBrightness = v, rebuild(); }
  void setContrast(double v) { mContrast = v, rebuild(); }
  void setHue(double v) { mHue = v, rebuild(); }
  void setSaturation(double v) { mSaturation = v, rebuild(); }

  const platform::display::TweenProperties& tweenProperties() const override;

  void rebuild();

 private:
  double mBrightness = 0, mContrast = 0, mHue = 0, mSaturation = 0;
};

}  // namespace platform::display
