#pragma once
// Anything whose numeric properties a tween can move by name.
#include <string>

namespace platform::display {

class Tweenable {
 public:
  virtual ~Tweenable() = default;
  // False when the object has no such property.
  virtual bool getTweenProperty(const std::string& name, double& value) const = 0;
  virtual bool setTweenProperty(const std::string& name, double value) = 0;
};

}  // namespace platform::display
