/*
 * Builds pooled pop-up numbers and sets used ones up again from an untyped argument list. Both
 * ways check for exactly two arguments and hand them to PopNumber's own reset, so a fresh object
 * and a reused one are filled by the same code.
 */
#include "client/objects/PopNumberPoolableFactory.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel::objects {

using utils::pool::poolArg;
using utils::pool::PoolArgs;
using utils::pool::pooledObject;

std::any PopNumberPoolableFactory::createByDefaultArgs() {
  auto n = std::make_shared<PopNumber>();
  n->reset({}, 0);
  return std::any(std::shared_ptr<PopNumber>(n));
}

std::any PopNumberPoolableFactory::create(const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for creating poolable PopNumber!";
  if (args.size() != 2) throw std::invalid_argument(kError);
  auto digits = poolArg<std::vector<int>>(args, 0, kError);
  int type = poolArg<int>(args, 1, kError);
  auto n = std::make_shared<PopNumber>();
  n->reset(std::move(digits), type);
  // std::any is read back by exact type, so it must hold the shared_ptr<PopNumber> that clazz()
  // reports.
  return std::any(std::shared_ptr<PopNumber>(n));
}

void PopNumberPoolableFactory::reset(std::any& object, const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for reseting poolable PopNumber!";
  if (args.size() != 2) throw std::invalid_argument(kError);
  auto digits = poolArg<std::vector<int>>(args, 0, kError);
  int type = poolArg<int>(args, 1, kError);
  pooledObject<PopNumber>(object, kError)->reset(std::move(digits), type);
}

}  // namespace quorvel::objects
