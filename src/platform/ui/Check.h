#pragma once
// A check box: a toggle button; each tap flips isSelected.
#include "platform/ui/Button.h"

namespace platform::ui {

class Check : public Button {
 public:
  Check() { isToggle = true; }
};

}  // namespace platform::ui
