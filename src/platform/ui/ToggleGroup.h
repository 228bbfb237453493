#pragma once
// Radio buttons that exclude each other: selecting one clears the others.
// None is chosen at first (selectedIndex -1) until a member is selected or
// the index is set; EVENT_CHANGE is dispatched from the group when the
// choice changes.
#include <memory>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/runtime/Scope.h"

namespace platform::ui {

class Button;

class ToggleGroup : public display::EventDispatcher,
                    public std::enable_shared_from_this<ToggleGroup> {
 public:
  // A member that is selected already becomes the choice (the others clear).
  void addItem(const std::shared_ptr<Button>& item);
  void removeItem(const Button* item);
  size_t numItems() const { return mItems.size(); }
  std::shared_ptr<Button> getItemAt(int index) const;

  int selectedIndex() const;
  // -1 clears the choice; an index out of range is ignored.
  void setSelectedIndex(int index);
  std::shared_ptr<Button> selectedItem() const;

  // Whether a tap on the chosen member leaves it chosen (radio buttons: yes).
  bool isSelectionRequired = true;

 private:
  void onItemChange(Button* item);

  struct Member {
    std::weak_ptr<Button> item;
    Button* raw;
  };
  std::vector<Member> mItems;
  runtime::Scope mScope;
  bool mUpdating = false;
  int mSelected = -1;
};

}  // namespace platform::ui
