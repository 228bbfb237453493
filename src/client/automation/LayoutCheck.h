#pragma once
// What a player sees as unfinished in a screen as it is drawn now:
// - a shown text that reaches past its own box (a label of a fixed size, the
//   button it labels) or past the panel it sits on (the nearest panel with a
//   background), or that has lines left out below its box;
// - two shown texts drawn over each other;
// - a shown control, or a text, partly off the stage.
// What a clip (a list, a scroll container) hides is not drawn and not
// checked. An overlay meant to cover what lies under it (a badge, a stamp,
// an effect) is named in the one list of covers, each with its reason
// (LayoutCovers.cpp); inside one, nothing is checked against the rest.
// The gallery checks each screen's picture with it, and the automation
// runner each screen on the stage at a `screenshot` step (--check-layout).
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"

namespace quorvel::automation {

struct LayoutCover {
  std::string_view view;     // the screen's key, or "*" for every screen
  std::string_view control;  // a display object's name in it, or "*" for all of it
  std::string_view reason;
};

// The covers: what may lie over the rest, and why.
const std::vector<LayoutCover>& layoutCovers();

// One line per fault of the screen (key viewKey, root screen) on a stage of
// the rectangle stage, in the order of the tree; none when it looks finished.
std::vector<std::string> checkLayout(const platform::display::DisplayObject& screen,
                                     std::string_view viewKey, const platform::display::Rect& stage,
                                     const std::vector<LayoutCover>& covers = layoutCovers());

// checkLayout of each screen on the stage of the running game and done
// opening, each line led by the screen's key; none without a game.
std::vector<std::string> checkScreensOnStage();

}  // namespace quorvel::automation
