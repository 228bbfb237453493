#pragma once
// Frame animations: one or two arguments, the textures and the rate (8).
#include <memory>

#include "client/utils/pool/IPoolableObjectFactory.h"
#include "platform/display/MovieClip.h"

namespace quorvel::utils::pool {

class MovieClipPoolableFactory : public IPoolableObjectFactory {
 public:
  std::any createByDefaultArgs() override;
  std::any create(const PoolArgs& args) override;
  void reset(std::any& object, const PoolArgs& args) override;
  const std::type_info& clazz() const override {
    return typeid(std::shared_ptr<platform::display::MovieClip>);
  }
};

}  // namespace quorvel::utils::pool
