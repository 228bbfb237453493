/*
 * Builds pooled images and readies them for another use, handing them over as a std::any that
 * holds exactly a shared_ptr to Image, the type clazz names. Default images share one transparent
 * placeholder texture, and reset later puts the requested texture in its place. Both create and
 * reset insist on one argument, though that argument may be an empty any.
 */
#include "client/utils/pool/ImagePoolableFactory.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel::utils::pool {

const std::shared_ptr<platform::display::Texture>& ImagePoolableFactory::emptyTexture() {
  static const auto texture =
      platform::display::Texture::fromSource(platform::display::TextureSource::solid(1, 1, 0));
  return texture;
}

std::any ImagePoolableFactory::createByDefaultArgs() {
  return std::any(std::shared_ptr<platform::display::Image>(
      std::make_shared<platform::display::Image>(emptyTexture())));
}

std::any ImagePoolableFactory::create(const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for creating poolable Image!";
  if (args.size() != 1) throw std::invalid_argument(kError);
  std::shared_ptr<platform::display::Texture> texture;
  // An empty any skips the cast and leaves the texture null, so the caller can ask for an image
  // without a texture.
  if (args[0].has_value())
    texture = poolArg<std::shared_ptr<platform::display::Texture>>(args, 0, kError);
  return std::any(std::shared_ptr<platform::display::Image>(
      std::make_shared<platform::display::Image>(texture)));
}

void ImagePoolableFactory::reset(std::any& object, const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for reseting poolable Image!";
  if (args.size() != 1) throw std::invalid_argument(kError);
  std::shared_ptr<platform::display::Texture> texture;
  if (args[0].has_value())
    texture = poolArg<std::shared_ptr<platform::display::Texture>>(args, 0, kError);
  // The arguments are read before the object is touched, so a wrong one throws while the image is
  // still unchanged.
  auto image = pooledObject<platform::display::Image>(object, kError);
  image->setTexture(texture);
  image->x = image->y = image->pivotX = image->pivotY = 0;
  image->rotation = 0;
  image->scaleX = image->scaleY = 1;
  image->alpha = 1;
  image->filter.reset();
  image->blendMode = platform::display::BlendMode::Auto;
}

}  // namespace quorvel::utils::pool
