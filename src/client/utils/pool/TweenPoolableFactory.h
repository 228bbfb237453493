#pragma once
// Tweens: 0 to 3 arguments, target (none), duration (0) and easing ("linear").
#include <memory>

#include "client/utils/pool/IPoolableObjectFactory.h"
#include "platform/display/Tween.h"

namespace quorvel::utils::pool {

class TweenPoolableFactory : public IPoolableObjectFactory {
 public:
  std::any createByDefaultArgs() override;
  std::any create(const PoolArgs& args) override;
  void reset(std::any& object, const PoolArgs& args) override;
  const std::type_info& clazz() const override {
    return typeid(std::shared_ptr<platform::display::Tween>);
  }
};

}  // namespace quorvel::utils::pool
