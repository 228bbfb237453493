#pragma once
// A quality row drawn under a picture: the stars shown sit in the middle of
// their panel, so two stars stand under the picture's centre as five do,
// rather than at its left edge.
#include <string>

#include "platform/ui/Panel.h"

namespace quorvel::view::campaign {

// Shows `quality` stars of the row (Helper::setQualityStars) and centres
// them where the row of five stands (its first star at 0), keeping the
// layout's step between stars.
void setCentredStars(platform::ui::Panel& stars, int quality,
                     const std::string& prefix = "Img_star");

}  // namespace quorvel::view::campaign
