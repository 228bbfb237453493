/*
 * Blinks an object with a delayed call that books its own successor: start() flips at once, and
 * stop() shows the object again and drops the waiting call.
 */
#include "client/view/components/Blinker.h"

#include "platform/display/CallLater.h"

namespace quorvel::view::components {

Blinker::Blinker(std::shared_ptr<platform::display::DisplayObject> object, double intervalSeconds,
                 std::shared_ptr<platform::display::Filter> filter)
    : mObject(std::move(object)), mInterval(intervalSeconds), mFilter(std::move(filter)) {}

void Blinker::start() {
  // A second start would add a flip out of rhythm.
  if (mBlinking) return;
  mBlinking = true;
  toggle();
}

void Blinker::toggle() {
  if (mObject) {
    if (!mFilter)
      mObject->visible = !mObject->visible;
    else if (!mObject->filter)
      mObject->filter = mFilter;
    else
      mObject->filter = nullptr;
  }
  // The pending call is this handle alone: dropping the blinker cancels it.
  mPending = platform::display::callLater(mInterval, [this] { toggle(); });
}

void Blinker::stop() {
  if (!mBlinking) return;
  if (mObject) {
    // The stop may fall in the hidden half of a blink.
    mObject->visible = true;
    if (mFilter) mObject->filter = nullptr;
  }
  mBlinking = false;
  mPending.reset();
}

}  // namespace quorvel::view::components
