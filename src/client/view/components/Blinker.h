#pragma once
// Makes a display object blink: each interval it flips the object's
// visibility, or, with a filter, lays the filter on and takes it off again.
// The first flip comes at start; the flips run as delayed calls of the frame
// scheduler (a platform timer while the framework is down).
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/filters/Filter.h"
#include "platform/runtime/Subscription.h"

namespace quorvel::view::components {

class Blinker {
 public:
  explicit Blinker(std::shared_ptr<platform::display::DisplayObject> object,
                   double intervalSeconds = 0.5,
                   std::shared_ptr<platform::display::Filter> filter = nullptr);
  // The pending flip points at this blinker: it stays where it was made.
  Blinker(const Blinker&) = delete;
  Blinker& operator=(const Blinker&) = delete;

  // A new object takes the blinking from the next flip; the old one stays as it is.
  const std::shared_ptr<platform::display::DisplayObject>& object() const { return mObject; }
  void setObject(std::shared_ptr<platform::display::DisplayObject> object) {
    mObject = std::move(object);
  }

  void start();
  void stop();
  bool isBlinking() const { return mBlinking; }

 private:
  void toggle();

  std::shared_ptr<platform::display::DisplayObject> mObject;
  double mInterval;
  std::shared_ptr<platform::display::Filter> mFilter;
  bool mBlinking = false;
  platform::runtime::Subscription mPending;
};

}  // namespace quorvel::view::components
