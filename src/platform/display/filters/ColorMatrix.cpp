/*
 * Builds 4 x 5 matrices for single colour adjustments, joins them and runs them on pixels. The
 * factories clamp their amount first, then fill the rows for red, green, blue and alpha, leaving
 * alpha as it was. Joined matrices are rounded and clamped once, in apply, so a value may leave
 * 0..255 between two joined steps and still come back.
 */
#include "platform/display/filters/ColorMatrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::display {
namespace {
constexpr double kLumR = 0.299, kLumG = 0.587, kLumB = 0.114;
uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

ColorMatrix::ColorMatrix() : m{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0} {}

ColorMatrix ColorMatrix::grey() { return saturation(-1); }

ColorMatrix ColorMatrix::brightness(double v) {
  // An amount of 0.2 adds 51 to each colour channel.
  const double o = std::clamp(v, -1.0, 1.0) * 255;
  return ColorMatrix({1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0});
}

ColorMatrix ColorMatrix::contrast(double v) {
  // The offset keeps 128 fixed. For 0.5, s is 1.5 and o is -64, so 128 stays 128 and 200 becomes
  // 236.
  const double s = std::clamp(v, -1.0, 1.0) + 1, o = 128 * (1 - s);
  return ColorMatrix({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

ColorMatrix ColorMatrix::saturation(double v) {
  // Each colour row sums to i + s = 1, so greys keep their value at any amount. At -1, s is 0 and
  // all three rows hold the bare luminance weights.
  const double s = std::clamp(v, -1.0, 1.0) + 1, i = 1 - s;
  const double r = i * kLumR, g = i * kLumG, b = i * kLumB;
  return ColorMatrix({r + s, g, b, 0, 0, r, g + s, b, 0, 0, r, g, b + s, 0, 0, 0, 0, 0, 1, 0});
}

ColorMatrix ColorMatrix::hue(double v) {
  // A turn about the grey axis, weighted by the channels' luminance.
  const double a = std::clamp(v, -1.0, 1.0) * std::numbers::pi;
  const double c = std::cos(a), s = std::sin(a);
  // These weights are separate from kLumR, kLumG and kLumB. In each row the sine factors sum to 0
  // (0.143 + 0.140 - 0.283 in the green row), which keeps greys unchanged at any angle.
  constexpr double lr = 0.213, lg = 0.715, lb = 0.072;
  return ColorMatrix({lr + c * (1 - lr) + s * -lr,
                      lg + c * -lg + s * -lg,
                      lb + c * -lb + s * (1 - lb),
                      0,
                      0,
                      lr + c * -lr + s * 0.143,
                      lg + c * (1 - lg) + s * 0.140,
                      lb + c * -lb + s * -0.283,
                      0,
                      0,
                      lr + c * -lr + s * -(1 - lr),
                      lg + c * -lg + s * lg,
                      lb + c * (1 - lb) + s * lb,
                      0,
                      0,
                      0,
                      0,
                      0,
                      1,
                      0});
}

ColorMatrix ColorMatrix::tint(uint32_t rgb, double amount) {
  // q is the share of the original kept. At full amount a white pixel becomes rgb itself and a
  // black one stays black.
  const double t = std::clamp(amount, 0.0, 1.0), q = 1 - t;
  const double r = t * ((rgb >> 16) & 0xff) / 255.0, g = t * ((rgb >> 8) & 0xff) / 255.0,
               b = t * (rgb & 0xff) / 255.0;
  return ColorMatrix({q + r * kLumR,
                      r * kLumG,
                      r * kLumB,
                      0,
                      0,
                      g * kLumR,
                      q + g * kLumG,
                      g * kLumB,
                      0,
                      0,
                      b * kLumR,
                      b * kLumG,
                      q + b * kLumB,
                      0,
                      0,
                      0,
                      0,
                      0,
                      1,
                      0});
}

ColorMatrix ColorMatrix::then(const ColorMatrix& o) const {
  // As 5 x 5 matrices with a last row of 0 0 0 0 1: o * this.
  ColorMatrix r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 5; ++col) {
      // Order matters, as this matrix's offset is scaled by o's weights: brightness 0.2 then
      // contrast 0.5 gives 1.5 * 51 - 64 = 12.5, the reverse 51 - 64 = -13.
      double v = col == 4 ? o.m[row * 5 + 4] : 0;
      for (int k = 0; k < 4; ++k) v += o.m[row * 5 + k] * m[k * 5 + col];
      r.m[row * 5 + col] = v;
    }
  }
  return r;
}

// The comparison is exact, so a matrix that rounding has moved slightly off is not the identity.
bool ColorMatrix::isIdentity() const { return *this == ColorMatrix(); }

void ColorMatrix::apply(uint8_t* p) const {
  // Read all four first, since the loop overwrites p while later rows still need the input.
  const double r = p[0], g = p[1], b = p[2], a = p[3];
  for (int row = 0; row < 4; ++row) {
    const double* w = &m[row * 5];
    p[row] = clampByte(w[0] * r + w[1] * g + w[2] * b + w[3] * a + w[4]);
  }
}

}  // namespace platform::display
