#include "platform/ui/Radio.h"

namespace platform::ui {

void Radio::setToggleGroup(std::shared_ptr<ToggleGroup> group) {
  if (mGroup == group) return;
  if (mGroup) mGroup->removeItem(this);
  mGroup = std::move(group);
  if (mGroup) mGroup->addItem(std::static_pointer_cast<Button>(shared_from_this()));
}

void Radio::trigger() {
  if (isSelected()) {
    // Already the choice: the tap is reported, the choice stays.
    if (onTriggered) onTriggered(*this);
    dispatchEventWith(EVENT_TRIGGERED);
    return;
  }
  Button::trigger();
}

void Radio::dispose() {
  if (mGroup) mGroup->removeItem(this);
  mGroup.reset();
  Button::dispose();
}

}  // namespace platform::ui
