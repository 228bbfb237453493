#pragma once
// Images: exactly one argument, the texture.
#include <memory>

#include "client/utils/pool/IPoolableObjectFactory.h"
#include "platform/display/Image.h"

namespace quorvel::utils::pool {

class ImagePoolableFactory : public IPoolableObjectFactory {
 public:
  std::any createByDefaultArgs() override;
  std::any create(const PoolArgs& args) override;
  void reset(std::any& object, const PoolArgs& args) override;
  const std::type_info& clazz() const override {
    return typeid(std::shared_ptr<platform::display::Image>);
  }
  // The 1 by 1 empty texture of default images and frame animations.
  static const std::shared_ptr<platform::display::Texture>& emptyTexture();
};

}  // namespace quorvel::utils::pool
