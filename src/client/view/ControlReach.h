#pragma once
// Whether a player could touch a screen's control now (what a script's tap
// and the beginner's automatic tap both ask before they touch): the control found by
// its layout name under the screen, on the stage, enabled, and the object
// that the stage's hit test finds at the control's centre being the control
// or a part of it (so a modal background, a box on top, a touch block or a
// hidden parent keeps the touch away, as it would from a finger). A control
// that takes no touches itself is reached through what it is part of (the
// list row under a tile's label). Of several controls of one name (a hidden
// template and the rows made from it), the first that a touch reaches.
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "platform/display/Stage.h"

namespace quorvel::view {

struct ControlReach {
  std::shared_ptr<platform::display::DisplayObject> control;  // null when not found
  platform::display::Point at;                                // the centre, in stage units
  std::string problem;                                        // empty when a touch reaches it
  // What the stage's hit test found at the centre, when it got that far; only
  // for use at once (a paid part under the touch refuses the tap too).
  platform::display::DisplayObject* hit = nullptr;

  bool reachable() const { return control && problem.empty(); }

  // screen: the view's display object (its controls are found at any depth,
  // the nearest the top first). Without a reachable one, the problem of the
  // first of that name.
  static ControlReach find(platform::display::Stage& stage,
                           const platform::display::Container& screen, const std::string& name);
  // The same test for one control already in hand; name only words the problem.
  static ControlReach of(platform::display::Stage& stage,
                         std::shared_ptr<platform::display::DisplayObject> control,
                         const std::string& name);
};

}  // namespace quorvel::view
