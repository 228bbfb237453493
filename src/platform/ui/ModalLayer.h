#pragma once
// A layer that, while modal, takes every touch that its children do not:
// nothing below it can be touched, within its area (the whole stage unless
// set). The screen manager puts modal screens on one. Touches that land on
// the layer itself go nowhere but to EVENT_TOUCH listeners of the layer.
#include <optional>

#include "platform/display/Container.h"

namespace platform::ui {

class ModalLayer : public display::Sprite {
 public:
  bool modal = true;
  // The blocked area in local coordinates; the stage's size when unset.
  std::optional<display::Rect> area;

  display::DisplayObject* hitTest(display::Point local) override;
};

}  // namespace platform::ui
