// The overlays meant to lie over what is under them: nothing inside one is
// checked against the rest of its screen (LayoutCheck.h). Each line says
// why it covers.
#include "client/automation/LayoutCheck.h"

namespace quorvel::automation {

const std::vector<LayoutCover>& layoutCovers() {
  static const std::vector<LayoutCover> covers = {
      {"MainRightMenu", "Effect_tips",
       "the events button's highlight shines round it, past the stage's edge beside it"},
      {"MainSourceBar", "Effect_tips2", "the three-days gift button's glow shines round it"},
  };
  return covers;
}

}  // namespace quorvel::automation
