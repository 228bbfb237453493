#pragma once
// A pop-up number of the battle (type 1, damage) or of a harvest (type 2,
// resource gain): the digits as indexes into the digit textures. It holds
// what it is made with; the battle gives it its pictures and motion.
#include <vector>

#include "platform/display/Container.h"

namespace quorvel::objects {

class PopNumber : public platform::display::Sprite {
 public:
  PopNumber() = default;
  void reset(std::vector<int> digits, int type);
  const std::vector<int>& digits() const { return mDigits; }
  int type() const { return mType; }

 private:
  std::vector<int> mDigits;
  int mType = 0;
};

}  // namespace quorvel::objects
