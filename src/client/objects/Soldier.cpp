#include "client/objects/Soldier.h"

namespace quorvel::objects {

void Soldier::reset(const std::string& name, int side) {
  mName = name;
  mSide = side;
}

}  // namespace quorvel::objects
