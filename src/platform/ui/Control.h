#pragma once
// The base of every UI control: a sprite that carries its layout name (the
// display object's name) and a free map of extra data that screens and the
// layout builder read and write ("noeffect", press marks, layout texts).
#include <any>
#include <map>
#include <string>
#include <string_view>

#include "platform/display/Container.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/TouchCancel.h"

namespace platform::ui {

using display::DisplayObject;
using display::DisplayObjectPtr;

class Control : public display::Sprite, public ControlData {
 public:
  bool hasExtra(std::string_view key) const { return extraData.find(key) != extraData.end(); }
  // The text under key, or fallback when the key is absent or holds no text.
  std::string extraText(std::string_view key, const std::string& fallback = {}) const;

  // Controls that take presses forget the press in progress without acting on
  // it: a scroll that moved past its threshold took the finger away. Called
  // for an EVENT_TOUCH_CANCEL reaching the control (bubbling from the object
  // the touch began on) whose touch id is the press's, or that names none.
  virtual void touchCancelled() {}
  // Dispatches EVENT_TOUCH_CANCEL (no touch id) from target, so the press on
  // it and on every control above it is cancelled.
  static void cancelTouchOn(DisplayObject* target);

  // Lays the control out again after a size or a skin changed.
  virtual void invalidate() {}
  // While set, controls put their layout off until invalidate (the layout
  // builder sets many properties in a row).
  bool layoutSuspended = false;
};

// Gives a skin the size w x h: a nine-slice image or a quad takes it as its
// drawn size, anything else is scaled to it. A size of 0 leaves that axis.
void setDisplaySize(DisplayObject& object, double w, double h);

}  // namespace platform::ui
