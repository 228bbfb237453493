#pragma once
// The mark on a control that spends real money or gold: a screen marks its
// buy and pay buttons once (`markPaid(*mBtn_Buy);` in initSubControls), and
// whatever presses controls on the player's behalf, the --script runner
// first of all, refuses to press a marked one.
#include "platform/display/DisplayObject.h"
#include "platform/ui/Control.h"

namespace quorvel::view {

// The control's extra data key of the mark; any value marks it.
inline constexpr const char* PaidKey = "paid";

inline void markPaid(platform::ui::Control& control) { control.extraData[PaidKey] = true; }

// A control that spends only sometimes (a draw after the free ones, an
// offer priced in gold) carries the mark exactly while its press spends.
inline void setPaid(platform::ui::Control& control, bool paid) {
  if (paid)
    markPaid(control);
  else
    control.extraData.erase(PaidKey);
}

// False for a display object that is no control.
inline bool isPaid(const platform::display::DisplayObject& object) {
  const auto* control = dynamic_cast<const platform::ui::Control*>(&object);
  return control && control->hasExtra(PaidKey);
}

}  // namespace quorvel::view
