#pragma once
// Touches from the mouse (id 0) and from touch screens (their finger ids),
// each with began, moved and ended phases, dispatched as a bubbling "touch"
// event from the object first touched.
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Event.h"

namespace platform::display {

inline constexpr const char* EVENT_TOUCH = "touch";

enum class TouchPhase { Began, Moved, Ended };

struct Touch {
  int64_t id = 0;
  TouchPhase phase = TouchPhase::Began;
  double globalX = 0, globalY = 0;  // stage coordinates
  double previousGlobalX = 0, previousGlobalY = 0;
  int64_t timestampMs = 0;
  DisplayObject* target = nullptr;

  Point getLocation(const DisplayObject& space) const {
    return space.globalToLocal({globalX, globalY});
  }
};

class TouchEvent : public Event {
 public:
  explicit TouchEvent(std::vector<Touch> touches)
      : Event(EVENT_TOUCH, true), mTouches(std::move(touches)) {}

  const std::vector<Touch>& touches() const { return mTouches; }
  // The first touch on target or one of its descendants, in the phase when given.
  const Touch* getTouch(const DisplayObject* target,
                        std::optional<TouchPhase> phase = std::nullopt) const;

 private:
  std::vector<Touch> mTouches;
};

}  // namespace platform::display
