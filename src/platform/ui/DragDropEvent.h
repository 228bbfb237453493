#pragma once
// The events of a drag. A drop target is any display object listening for
// EVENT_DRAG_ENTER; it takes the drag by calling DragDropManager::acceptDrag
// while that event runs, and then gets EVENT_DRAG_DROP if the touch ends over
// it. The source gets EVENT_DRAG_START and, at the end, EVENT_DRAG_COMPLETE
// with whether a target took the drop. None of them bubbles.
#include "platform/display/Event.h"
#include "platform/display/Geometry.h"
#include "platform/ui/DragData.h"

namespace platform::ui {

inline constexpr const char* EVENT_DRAG_START = "dragStart";
inline constexpr const char* EVENT_DRAG_COMPLETE = "dragComplete";
inline constexpr const char* EVENT_DRAG_ENTER = "dragEnter";
inline constexpr const char* EVENT_DRAG_MOVE = "dragMove";
inline constexpr const char* EVENT_DRAG_EXIT = "dragExit";
inline constexpr const char* EVENT_DRAG_DROP = "dragDrop";

class DragDropEvent : public display::Event {
 public:
  DragDropEvent(const char* type, const DragData& data, display::Point location, bool dropped)
      : Event(type), mDragData(data), mLocation(location), mDropped(dropped) {}

  const DragData& dragData() const { return mDragData; }
  // The touch in the receiver's own coordinates.
  display::Point location() const { return mLocation; }
  // On EVENT_DRAG_COMPLETE: whether a target took the drop.
  bool dropped() const { return mDropped; }

 private:
  const DragData& mDragData;
  display::Point mLocation;
  bool mDropped;
};

}  // namespace platform::ui
