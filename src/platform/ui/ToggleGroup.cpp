/*
 * Keeps at most one button chosen by listening to its members' change events. Taps and
 * setSelectedIndex both lead to onItemChange, which clears the other members, stores the index and
 * then dispatches the group's own event. While the group itself changes buttons, mUpdating mutes
 * the events that come back. Members are held weakly, so the group does not keep a button alive.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Button.h"

namespace platform::ui {

void ToggleGroup::addItem(const std::shared_ptr<Button>& item) {
  if (!item) return;
  for (const auto& m : mItems)
    if (m.raw == item.get()) return;
  mItems.push_back({item, item.get()});
  Button* raw = item.get();
  // The listener captures the raw pointer, so a button does not own itself through its own
  // listener.
  mScope += item->addEventListener(
      EVENT_CHANGE, mScope.guard([this, raw](display::Event&) { onItemChange(raw); }));
  if (item->isSelected()) onItemChange(raw);
}

void ToggleGroup::removeItem(const Button* item) {
  for (size_t i = 0; i < mItems.size(); ++i) {
    if (mItems[i].raw != item) continue;
    mItems.erase(mItems.begin() + static_cast<long>(i));
    if (mSelected == static_cast<int>(i)) {
      mSelected = -1;
      dispatchEventWith(EVENT_CHANGE);
    } else if (mSelected > static_cast<int>(i)) {
      // The same button stays chosen and only its index moves, so no event is sent: with 3 chosen,
      // removing 1 leaves 2.
      --mSelected;
    }
    return;
  }
}

std::shared_ptr<Button> ToggleGroup::getItemAt(int index) const {
  if (index < 0 || index >= static_cast<int>(mItems.size())) return nullptr;
  return mItems[static_cast<size_t>(index)].item.lock();
}

int ToggleGroup::selectedIndex() const { return mSelected; }

std::shared_ptr<Button> ToggleGroup::selectedItem() const { return getItemAt(mSelected); }

void ToggleGroup::setSelectedIndex(int index) {
  if (index < -1 || index >= static_cast<int>(mItems.size())) return;
  if (index == -1) {
    if (auto current = selectedItem()) {
      // Without the mute, onItemChange would see the chosen member clear itself and, with
      // isSelectionRequired, select it again.
      mUpdating = true;
      current->setSelected(false);
      mUpdating = false;
    }
    if (mSelected != -1) {
      mSelected = -1;
      dispatchEventWith(EVENT_CHANGE);
    }
    return;
  }
  if (auto item = getItemAt(index)) {
    if (item->isSelected())
      onItemChange(item.get());
    else
      item->setSelected(true);  // comes back through onItemChange
  }
}

void ToggleGroup::onItemChange(Button* item) {
  if (mUpdating) return;
  int index = -1;
  for (size_t i = 0; i < mItems.size(); ++i)
    if (mItems[i].raw == item) index = static_cast<int>(i);
  // Events from a button no longer in the group end here.
  if (index < 0) return;
  if (!item->isSelected()) {
    // Only the chosen member clearing itself changes the choice.
    if (index == mSelected) {
      if (isSelectionRequired) {
        mUpdating = true;
        item->setSelected(true);
        mUpdating = false;
        return;
      }
      mSelected = -1;
      dispatchEventWith(EVENT_CHANGE);
    }
    return;
  }
  // The others are cleared before the index is stored and the event sent, so listeners find the
  // group settled. Choosing the current member again sends nothing.
  mUpdating = true;
  for (size_t i = 0; i < mItems.size(); ++i) {
    if (static_cast<int>(i) == index) continue;
    if (auto other = mItems[i].item.lock()) other->setSelected(false);
  }
  mUpdating = false;
  if (mSelected != index) {
    mSelected = index;
    dispatchEventWith(EVENT_CHANGE);
  }
}

}  // namespace platform::ui
