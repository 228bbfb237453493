#pragma once
// Small shared display helpers of the screens.
#include <string>

#include "platform/display/Container.h"

namespace quorvel::view::components {

class Helper {
 public:
  // Shows a quality of 1 to 5 as the container's children prefix1 .. prefix5
  // (above 5: all five); 0 or less hides the container. Stars take no touches.
  static void setQualityStars(platform::display::Container& stars, int quality,
                              const std::string& prefix = "Img_star");
};

}  // namespace quorvel::view::components
