#include "client/objects/PopNumber.h"

namespace quorvel::objects {

void PopNumber::reset(std::vector<int> digits, int type) {
  mDigits = std::move(digits);
  mType = type;
}

}  // namespace quorvel::objects
