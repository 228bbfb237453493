/*
 * Turns the pool's untyped argument lists into Effect objects, new or reused. create() and reset()
 * read the list through the same effectArgs(), so both accept the same forms and throw on a wrong
 * count.
 */
#include "client/objects/EffectPoolableFactory.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel::objects {

using utils::pool::poolArg;
using utils::pool::PoolArgs;
using utils::pool::pooledObject;

namespace {
// The arguments of an effect: its name, then a scale (1) and the targets (none).
struct EffectArgs {
  std::string name;
  double scale = 1;
  std::vector<platform::display::DisplayObjectPtr> targets;
};

EffectArgs effectArgs(const PoolArgs& args, const char* error) {
  if (args.empty() || args.size() > 3) throw std::invalid_argument(error);
  EffectArgs out;
  out.name = poolArg<std::string>(args, 0, error);
  if (args.size() > 1) out.scale = poolArg<double>(args, 1, error);
  // An empty third argument counts as no targets, so the effect plays frames. With targets given,
  // Effect::reset() does not use the scale.
  if (args.size() > 2 && args[2].has_value())
    out.targets = poolArg<std::vector<platform::display::DisplayObjectPtr>>(args, 2, error);
  return out;
}
}  // namespace

std::any EffectPoolableFactory::createByDefaultArgs() {
  // This effect has no name yet, so its play() does nothing until a reset names it.
  return std::any(std::shared_ptr<Effect>(std::make_shared<Effect>()));
}

std::any EffectPoolableFactory::create(const PoolArgs& args) {
  auto a = effectArgs(args, "Wrong args for creating poolable Effect!");
  return std::any(std::shared_ptr<Effect>(Effect::create(a.name, a.scale, std::move(a.targets))));
}

void EffectPoolableFactory::reset(std::any& object, const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for reseting poolable Effect!";
  auto a = effectArgs(args, kError);
  auto effect = pooledObject<Effect>(object, kError);
  // Effect::reset() leaves these properties as the last user set them, so they are cleared here.
  // It must come before that call, since arriving frames may set the blend mode from their
  // descriptor.
  effect->blendMode = platform::display::BlendMode::Auto;
  effect->setAutoDispose(true);
  effect->pivotX = effect->pivotY = effect->x = effect->y = 0;
  effect->scaleX = effect->scaleY = 1;
  effect->rotation = 0;
  effect->alpha = 1;
  effect->reset(a.name, a.scale, std::move(a.targets));
}

}  // namespace quorvel::objects
