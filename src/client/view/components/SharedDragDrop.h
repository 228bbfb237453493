#pragma once
// The game's one drag and drop manager: every DropContainer of every screen
// drags through it, so one finger never runs two drags and a drop from one
// screen's slot reaches another's. The stage owns it, in a hidden child that
// takes no touches and draws nothing, so it is made once, at the first ask,
// and goes with the stage; whoever still holds it keeps it until letting go.
#include <memory>

#include "platform/display/Stage.h"
#include "platform/ui/DragDropManager.h"

namespace quorvel::view::components {

class SharedDragDrop {
 public:
  // The manager of the running display framework's stage; null without one.
  static std::shared_ptr<platform::ui::DragDropManager> get();
  // The manager of that stage, made when it has none.
  static std::shared_ptr<platform::ui::DragDropManager> of(platform::display::Stage& stage);
};

}  // namespace quorvel::view::components
