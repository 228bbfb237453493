/*
 * Makes pooled soldier figures and renames used ones from a list of exactly two arguments, the
 * name and then the side. Both paths end in Soldier::reset, which builds the clips, so a reused
 * figure gets new clips for its new name.
 */
#include "client/objects/SoldierPoolableFactory.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel::objects {

using utils::pool::poolArg;
using utils::pool::PoolArgs;
using utils::pool::pooledObject;

std::any SoldierPoolableFactory::createByDefaultArgs() {
  auto s = std::make_shared<Soldier>();
  s->reset("", 0);
  return std::any(std::shared_ptr<Soldier>(s));
}

std::any SoldierPoolableFactory::create(const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for creating poolable Soldier!";
  if (args.size() != 2) throw std::invalid_argument(kError);
  auto name = poolArg<std::string>(args, 0, kError);
  int side = poolArg<int>(args, 1, kError);
  auto s = std::make_shared<Soldier>();
  s->reset(name, side);
  return std::any(std::shared_ptr<Soldier>(s));
}

void SoldierPoolableFactory::reset(std::any& object, const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for reseting poolable Soldier!";
  if (args.size() != 2) throw std::invalid_argument(kError);
  auto name = poolArg<std::string>(args, 0, kError);
  int side = poolArg<int>(args, 1, kError);
  // The arguments are read before the object is touched, so a wrong count throws and leaves the
  // figure as it was.
  pooledObject<Soldier>(object, kError)->reset(name, side);
}

}  // namespace quorvel::objects
