#pragma once

namespace platform::display {

// Anything the frame scheduler moves on by elapsed seconds.
class Animatable {
 public:
  virtual ~Animatable() = default;
  virtual void advanceTime(double seconds) = 0;
  // Done: the scheduler drops it.
  virtual bool isComplete() const = 0;
};

}  // namespace platform::display
