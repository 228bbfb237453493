#include "client/objects/EffectPoolableFactory.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel::objects {

using utils::pool::poolArg;
using utils::pool::PoolArgs;
using utils::pool::pooledObject;

std::any EffectPoolableFactory::createByDefaultArgs() {
  return std::any(std::shared_ptr<Effect>(std::make_shared<Effect>()));
}

std::any EffectPoolableFactory::create(const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for creating poolable Effect!";
  if (args.empty() || args.size() > 3) throw std::invalid_argument(kError);
  auto name = poolArg<std::string>(args, 0, kError);
  double scale = args.size() > 1 ? poolArg<double>(args, 1, kError) : 1;
  std::vector<platform::display::DisplayObjectPtr> targets;
  if (args.size() > 2 && args[2].has_value())
    targets = poolArg<std::vector<platform::display::DisplayObjectPtr>>(args, 2, kError);
  return std::any(std::shared_ptr<Effect>(Effect::create(name, scale, std::move(targets))));
}

void EffectPoolableFactory::reset(std::any& object, const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for reseting poolable Effect!";
  if (args.empty() || args.size() > 3) throw std::invalid_argument(kError);
  auto name = poolArg<std::string>(args, 0, kError);
  double scale = args.size() > 1 ? poolArg<double>(args, 1, kError) : 1;
  std::vector<platform::display::DisplayObjectPtr> targets;
  if (args.size() > 2 && args[2].has_value())
    targets = poolArg<std::vector<platform::display::DisplayObjectPtr>>(args, 2, kError);
  auto effect = pooledObject<Effect>(object, kError);
  effect->blendMode = platform::display::BlendMode::Auto;
  effect->setAutoDispose(true);
  effect->pivotX = effect->pivotY = effect->x = effect->y = 0;
  effect->scaleX = effect->scaleY = 1;
  effect->rotation = 0;
  effect->alpha = 1;
  effect->reset(name, scale, std::move(targets));
}

}  // namespace quorvel::objects
