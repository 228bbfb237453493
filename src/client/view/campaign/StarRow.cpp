#include "client/view/campaign/StarRow.h"

#include <algorithm>

#include "client/view/components/Helper.h"

namespace quorvel::view::campaign {

void setCentredStars(platform::ui::Panel& stars, int quality, const std::string& prefix) {
  components::Helper::setQualityStars(stars, quality, prefix);
  auto first = stars.getChildByName(prefix + "1");
  auto second = stars.getChildByName(prefix + "2");
  if (!first || !second || quality <= 0) return;
  const double step = second->x - first->x;
  const int shown = std::min(quality, 5);
  const double row = step * (shown - 1) + first->width();
  // The panel is as wide as its stars: the row of five, from 0, is the measure.
  const double full = step * 4 + first->width();
  const double left = std::max(0.0, (full - row) / 2);
  for (int i = 1; i <= 5; ++i)
    if (auto star = stars.getChildByName(prefix + std::to_string(i)))
      star->x = left + step * (i - 1);
}

}  // namespace quorvel::view::campaign
