#pragma once
// A 4 x 5 colour matrix on straight (not premultiplied) RGBA: each output
// channel is a weighted sum of the input's red, green, blue and alpha plus an
// offset in 0..255 units. The adjustments take an amount in -1..1 where 0
// leaves colours unchanged.
#include <array>
#include <cstdint>

namespace platform::display {

class ColorMatrix {
 public:
  ColorMatrix();  // the identity
  explicit ColorMatrix(const std::array<double, 20>& values) : m(values) {}

  static ColorMatrix grey();
  static ColorMatrix brightness(double amount);  // -1 black .. 1 white
  static ColorMatrix contrast(double amount);    // -1 flat grey .. 1 twice as steep
  static ColorMatrix hue(double amount);         // -1..1: a turn of -180..180 degrees
  static ColorMatrix saturation(double amount);  // -1 grey .. 1 twice as saturated
  // The luminance of each pixel in the colour, mixed in by amount (0..1).
  static ColorMatrix tint(uint32_t rgb, double amount = 1);

  // This matrix, then other on its result.
  ColorMatrix then(const ColorMatrix& other) const;
  bool isIdentity() const;

  // One pixel, channels 0..255 in the order r, g, b, a.
  void apply(uint8_t* rgba) const;

  std::array<double, 20> m;
  bool operator==(const ColorMatrix&) const = default;
};

}  // namespace platform::display
