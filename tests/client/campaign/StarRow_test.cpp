// A quality row centred under its picture: the stars shown stand in the
// middle of the row of five, whatever quality the row showed before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/view/campaign/StarRow.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Panel.h"

namespace {

using quorvel::view::campaign::setCentredStars;

TEST(StarRow, TheShownStarsStandInTheMiddleOfTheRowOfFive) {
  platform::ui::Panel row;
  for (int i = 1; i <= 5; ++i) {
    auto star = std::make_shared<platform::ui::ImageLoader>();
    star->name = "Img_star" + std::to_string(i);
    star->setSize(20, 20);
    star->x = 20.0 * (i - 1);
    row.addChild(star);
  }
  struct Case {
    int quality;
    double firstX;  // of star 1; the others follow 20 apart
    int visible;
  } cases[] = {{1, 40, 1}, {2, 30, 2}, {5, 0, 5}, {4, 10, 4}, {1, 40, 1}, {0, 40, 0}};
  for (const auto& c : cases) {
    setCentredStars(row, c.quality);
    EXPECT_EQ(row.visible, c.quality > 0) << c.quality;
    if (c.quality <= 0) continue;
    for (int i = 1; i <= 5; ++i) {
      auto star = row.getChildByName("Img_star" + std::to_string(i));
      ASSERT_TRUE(star);
      EXPECT_DOUBLE_EQ(star->x, c.firstX + 20.0 * (i - 1)) << c.quality << "/" << i;
      EXPECT_EQ(star->visible, i <= c.visible) << c.quality << "/" << i;
    }
  }
}

}  // namespace
