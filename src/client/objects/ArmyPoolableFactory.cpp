/*
 * Makes army blocks for the object pool and prepares used ones again, both through Army::reset.
 * The arguments are leader icon, army type, soldier count and side, in that order; any other
 * number of them throws.
 */
#include "client/objects/ArmyPoolableFactory.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel::objects {

using utils::pool::poolArg;
using utils::pool::PoolArgs;
using utils::pool::pooledObject;

// Gives a block with no head and no figures, to be filled by a later reset.
std::any ArmyPoolableFactory::createByDefaultArgs() {
  auto a = std::make_shared<Army>();
  a->reset(0, 0, 0, 0);
  return std::any(std::shared_ptr<Army>(a));
}

std::any ArmyPoolableFactory::create(const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for creating poolable Army!";
  if (args.size() != 4) throw std::invalid_argument(kError);
  int icon = poolArg<int>(args, 0, kError);
  int type = poolArg<int>(args, 1, kError);
  auto count = poolArg<unsigned>(args, 2, kError);
  int side = poolArg<int>(args, 3, kError);
  auto a = std::make_shared<Army>();
  a->reset(icon, type, count, side);
  return std::any(std::shared_ptr<Army>(a));
}

// The arguments are read before the block is touched, so a wrong number of them leaves it as it
// was.
void ArmyPoolableFactory::reset(std::any& object, const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for reseting poolable Army!";
  if (args.size() != 4) throw std::invalid_argument(kError);
  int icon = poolArg<int>(args, 0, kError);
  int type = poolArg<int>(args, 1, kError);
  auto count = poolArg<unsigned>(args, 2, kError);
  int side = poolArg<int>(args, 3, kError);
  pooledObject<Army>(object, kError)->reset(icon, type, count, side);
}

}  // namespace quorvel::objects
