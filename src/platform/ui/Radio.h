#pragma once
// A radio button: a toggle that belongs to a ToggleGroup; tapping the chosen
// one keeps it chosen.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::ui {

class Radio : public Button {
 public:
  Radio() { isToggle = true; }

  // Leaves the old group and joins the new one (null: none).
  void setToggleGroup(std::shared_ptr<ToggleGroup> group);
  const std::shared_ptr<ToggleGroup>& toggleGroup() const { return mGroup; }
  void dispose() override;

 protected:
  void trigger() override;

 private:
  std::shared_ptr<ToggleGroup> mGroup;
};

}  // namespace platform::ui
