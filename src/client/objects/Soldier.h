#pragma once
// A soldier figure of the battle, by figure name and side (1 the first
// party of a fight, any other value the second). It holds what it is made
// with; the battle gives it its pictures and motion.
#include <string>

#include "platform/display/Container.h"

namespace quorvel::objects {

class Soldier : public platform::display::Sprite {
 public:
  Soldier() = default;
  void reset(const std::string& name, int side);
  const std::string& figureName() const { return mName; }
  int side() const { return mSide; }

 private:
  std::string mName;
  int mSide = 0;
};

}  // namespace quorvel::objects
