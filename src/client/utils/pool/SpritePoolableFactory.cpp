/*
 * Builds plain sprites and returns used ones to a neutral state. Arguments are accepted to fit the
 * factory interface but have no effect, so create and createByDefaultArgs give the same result.
 */
#include "client/utils/pool/SpritePoolableFactory.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel::utils::pool {

std::any SpritePoolableFactory::createByDefaultArgs() {
  return std::any(
      std::shared_ptr<platform::display::Sprite>(std::make_shared<platform::display::Sprite>()));
}

std::any SpritePoolableFactory::create(const PoolArgs& args) {
  (void)args;

  return std::any(
      std::shared_ptr<platform::display::Sprite>(std::make_shared<platform::display::Sprite>()));
}

void SpritePoolableFactory::reset(std::any& object, const PoolArgs& args) {
  (void)args;

  auto sprite =
      pooledObject<platform::display::Sprite>(object, "Wrong type for reseting poolable Sprite!");
  // Each property listed here is put back by hand; a caller's change to the clip, filter or name
  // would otherwise follow the sprite into its next use.
  sprite->alpha = 1;
  sprite->blendMode = platform::display::BlendMode::Auto;
  sprite->clipRect.reset();
  sprite->filter.reset();
  sprite->name.clear();
  sprite->pivotX = sprite->pivotY = 0;
  sprite->rotation = 0;
  sprite->scaleX = sprite->scaleY = 1;
  sprite->touchable = true;
  sprite->visible = true;
  sprite->x = sprite->y = 0;
}

}  // namespace quorvel::utils::pool
