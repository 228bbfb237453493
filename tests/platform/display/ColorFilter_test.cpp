/*
 * Checks that the filter's matrix depends only on its four current numbers, not on how or in which
 * order they were set, and that tweens reach those numbers by name.
 */
#include "platform/display/filters/ColorFilter.h"

#include <gtest/gtest.h>

#include "platform/display/filters/ColorMatrix.h"

using platform::display::ColorFilter;
using platform::display::ColorMatrix;

TEST(ColorFilter, RebuildsFromIdentityInTheFixedOrder) {
  ColorFilter f;
  EXPECT_EQ(f.matrix(), ColorMatrix());
  f.setBrightness(-0.5);
  f.setContrast(-0.5);
  EXPECT_EQ(f.matrix(), ColorMatrix::brightness(-0.5).then(ColorMatrix::contrast(-0.5)));
  // Writing again replaces the number; it does not stack on the old matrix.
  f.setBrightness(-0.5);
  EXPECT_EQ(f.matrix(), ColorMatrix::brightness(-0.5).then(ColorMatrix::contrast(-0.5)));
  f.setSaturation(0.2);
  f.setHue(0.1);
  // Saturation was set before hue, yet hue comes first here: the matrix follows the fixed order,
  // not the order of the calls.
  EXPECT_EQ(f.matrix(), ColorMatrix::brightness(-0.5)
                            .then(ColorMatrix::contrast(-0.5))
                            .then(ColorMatrix::hue(0.1))
                            .then(ColorMatrix::saturation(0.2)));
  // With all four numbers back at 0 the matrix must leave a color as it is.
  for (auto set : {&ColorFilter::setBrightness, &ColorFilter::setContrast, &ColorFilter::setHue,
                   &ColorFilter::setSaturation})
    (f.*set)(0);
  uint32_t rgb = 0x336699;
  double alpha = 1;
  f.filterColor(rgb, alpha);
  EXPECT_EQ(rgb, 0x336699u);
}

TEST(ColorFilter, TweensReachTheFourNumbersByName) {
  ColorFilter f;
  for (const char* name : {"brightness", "contrast", "hue", "saturation"}) {
    EXPECT_TRUE(f.setTweenProperty(name, 0.2)) << name;
    double v = 0;
    EXPECT_TRUE(f.getTweenProperty(name, v));
    EXPECT_DOUBLE_EQ(v, 0.2);
  }
  EXPECT_FALSE(f.hasTweenProperty("alpha"));
  // The value written by name is the one the plain getter reads.
  EXPECT_DOUBLE_EQ(f.brightness(), 0.2);
}
