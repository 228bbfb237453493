/*
 * Checks how a quality number becomes visible stars. A box is filled with five quads named by a
 * prefix and a digit, the helper is run on the box, and the result is read back from the box and
 * from the stars, found by name. The second case calls the helper twice on one box, because
 * visibility set by one call is still there at the next.
 */
#include "client/view/components/Helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/Quad.h"

using quorvel::view::components::Helper;

namespace {

std::shared_ptr<platform::display::Sprite> stars(const std::string& prefix) {
  auto box = std::make_shared<platform::display::Sprite>();
  for (int i = 1; i <= 5; ++i) {
    auto star = std::make_shared<platform::display::Quad>(10, 10);
    star->name = prefix + std::to_string(i);
    box->addChild(star);
  }
  return box;
}

TEST(Helper, QualityStarsShowUpToTheQuality) {
  struct Case {
    int quality;
    bool boxVisible;
    int shown;
  };
  // Quality 7 stops at the five stars there are, and -2 hides the box just as 0 does.
  const Case cases[] = {{3, true, 3}, {1, true, 1},  {5, true, 5},
                        {7, true, 5}, {0, false, 0}, {-2, false, 0}};
  for (const auto& c : cases) {
    for (std::string prefix : {"Img_star", "Ico_BaoGuoXing"}) {
      auto box = stars(prefix);
      // The shorter call has to find Img_star1 to Img_star5 without being told the prefix.
      if (prefix == "Img_star")
        Helper::setQualityStars(*box, c.quality);
      else
        Helper::setQualityStars(*box, c.quality, prefix);
      EXPECT_EQ(box->visible, c.boxVisible) << c.quality;
      EXPECT_FALSE(box->touchable);
      if (!c.boxVisible) continue;
      for (int i = 1; i <= 5; ++i) {
        auto star = box->getChildByName(prefix + std::to_string(i));
        EXPECT_EQ(star->visible, i <= c.shown) << prefix << " " << c.quality << " star " << i;
        EXPECT_FALSE(star->touchable);
      }
    }
  }
}

TEST(Helper, QualityStarsShowTheContainerAgainAfterAZero) {
  auto box = stars("Img_star");
  Helper::setQualityStars(*box, 0);
  Helper::setQualityStars(*box, 2);
  EXPECT_TRUE(box->visible);
}

}  // namespace
