/*
 * Builds pooled frame animations and readies used ones for another run. Defaults are clips with
 * the single shared empty frame at rate 8, enough to fill a pool before the real frames are known.
 * Both create and reset take the frame list and an optional rate, and reset then gives an existing
 * clip those frames.
 */
#include "client/utils/pool/MovieClipPoolableFactory.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "client/utils/pool/ImagePoolableFactory.h"

namespace quorvel::utils::pool {

std::any MovieClipPoolableFactory::createByDefaultArgs() {
  return std::any(
      std::shared_ptr<platform::display::MovieClip>(std::make_shared<platform::display::MovieClip>(
          std::vector<std::shared_ptr<platform::display::Texture>>{
              ImagePoolableFactory::emptyTexture()},
          8)));
}

std::any MovieClipPoolableFactory::create(const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for creating poolable MovieClip!";
  if (args.empty() || args.size() > 2) throw std::invalid_argument(kError);
  auto textures =
      poolArg<std::vector<std::shared_ptr<platform::display::Texture>>>(args, 0, kError);
  // Only a missing second argument gives 8. ObjectPool::createMovieClip has its own default of 12,
  // so the two ways of making a clip differ in rate.
  double fps = args.size() > 1 ? poolArg<double>(args, 1, kError) : 8;
  return std::any(std::shared_ptr<platform::display::MovieClip>(
      std::make_shared<platform::display::MovieClip>(std::move(textures), fps)));
}

void MovieClipPoolableFactory::reset(std::any& object, const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for reseting poolable MovieClip!";
  if (args.empty() || args.size() > 2) throw std::invalid_argument(kError);
  auto textures =
      poolArg<std::vector<std::shared_ptr<platform::display::Texture>>>(args, 0, kError);
  double fps = args.size() > 1 ? poolArg<double>(args, 1, kError) : 8;
  // Nothing on the clip changes until the arguments and the object's type have passed their
  // checks.
  auto clip = pooledObject<platform::display::MovieClip>(object, kError);
  clip->x = clip->y = clip->pivotX = clip->pivotY = 0;
  clip->scaleX = clip->scaleY = 1;
  clip->alpha = 1;
  clip->rotation = 0;
  clip->blendMode = platform::display::BlendMode::Auto;
  clip->setFrames(std::move(textures), fps);
}

}  // namespace quorvel::utils::pool
