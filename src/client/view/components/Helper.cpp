/*
 * Turns a quality number into shown and hidden star children, tracing a missing star instead of
 * failing.
 */
#include "client/view/components/Helper.h"

#include "platform/runtime/Trace.h"

namespace quorvel::view::components {

void Helper::setQualityStars(platform::display::Container& stars, int quality,
                             const std::string& prefix) {
  stars.touchable = false;
  if (quality <= 0) {
    stars.visible = false;
    return;
  }
  for (int i = 1; i <= 5; ++i) {
    auto star = stars.getChildByName(prefix + std::to_string(i));
    if (!star) {
      platform::runtime::trace("quality stars: no child " + prefix + std::to_string(i));
      continue;
    }
    // Both ways are set, so a reused container drops from 5 stars to 3 correctly.
    star->visible = i <= quality;
    star->touchable = false;
  }
  stars.visible = true;
}

}  // namespace quorvel::view::components
