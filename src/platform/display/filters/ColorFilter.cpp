/*
 * Keeps four amounts as the source of truth and derives the filter's matrix from them. A setter,
 * called directly or through a tween row, stores its number and runs rebuild.
 */
#include "platform/display/filters/ColorFilter.h"

namespace platform::display {

void ColorFilter::rebuild() {
  // Without this the adjust calls would stack on the last result: brightness 0.2, then 0.3, would
  // add up to 0.5.
  reset();
  adjustBrightness(mBrightness);
  adjustContrast(mContrast);
  adjustHue(mHue);
  adjustSaturation(mSaturation);
}

const platform::display::TweenProperties& ColorFilter::tweenProperties() const {
  using platform::display::TweenProperties;
  // Built once and shared by all instances.
  static const TweenProperties table(
      "ColorFilter", nullptr,
      {TweenProperties::accessor<ColorFilter>("brightness", &ColorFilter::brightness,
                                              &ColorFilter::setBrightness),
       TweenProperties::accessor<ColorFilter>("contrast", &ColorFilter::contrast,
                                              &ColorFilter::setContrast),
       TweenProperties::accessor<ColorFilter>("hue", &ColorFilter::hue, &ColorFilter::setHue),
       TweenProperties::accessor<ColorFilter>("saturation", &ColorFilter::saturation,
                                              &ColorFilter::setSaturation)});
  return table;
}

}  // namespace platform::display
