#pragma once
// A coloured halo around the opaque pixels of a picture: the alpha channel
// blurred, tinted and drawn under the picture. The baked copy is larger than
// the picture by the blur on every side.
#include <cstdint>

#include "platform/display/filters/Filter.h"

namespace platform::display {

class GlowFilter : public Filter {
 public:
  explicit GlowFilter(uint32_t rgb = 0xffff00, double alpha = 1, double blur = 4,
                      double strength = 2);

  uint32_t color() const { return mColor; }
  double alpha() const { return mAlpha; }
  double blur() const { return mBlur; }
  double strength() const { return mStrength; }
  void setColor(uint32_t rgb);
  void setAlpha(double alpha);
  void setBlur(double blur);  // pixels, 0..32
  void setStrength(double strength);

 protected:
  BakedImage filterPixels(const uint8_t* rgba, int w, int h) const override;

 private:
  uint32_t mColor;
  double mAlpha, mBlur, mStrength;
};

}  // namespace platform::display
