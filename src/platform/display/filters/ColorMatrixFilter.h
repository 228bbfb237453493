#pragma once
// A colour-matrix filter: grey, brightness, contrast, hue, saturation, tint,
// or any 4 x 5 matrix. The adjust calls stack on what is set already.
#include "platform/display/filters/ColorMatrix.h"
#include "platform/display/filters/Filter.h"

namespace platform::display {

class ColorMatrixFilter : public Filter {
 public:
  explicit ColorMatrixFilter(const ColorMatrix& matrix = {}) : mMatrix(matrix) {}

  const ColorMatrix& matrix() const { return mMatrix; }
  // Setting the same matrix again changes nothing (no new bake).
  void setMatrix(const ColorMatrix& matrix);
  void reset() { setMatrix({}); }

  void adjustGrey() { concat(ColorMatrix::grey()); }
  void adjustBrightness(double amount) { concat(ColorMatrix::brightness(amount)); }
  void adjustContrast(double amount) { concat(ColorMatrix::contrast(amount)); }
  void adjustHue(double amount) { concat(ColorMatrix::hue(amount)); }
  void adjustSaturation(double amount) { concat(ColorMatrix::saturation(amount)); }
  void tint(uint32_t rgb, double amount = 1) { concat(ColorMatrix::tint(rgb, amount)); }
  void concat(const ColorMatrix& next) { setMatrix(mMatrix.then(next)); }

  bool filterColor(uint32_t& rgb, double& alpha) const override;

 protected:
  BakedImage filterPixels(const uint8_t* rgba, int w, int h) const override;

 private:
  ColorMatrix mMatrix;
};

}  // namespace platform::display
