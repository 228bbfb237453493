#pragma once
// Effects: one to three arguments, the name, the scale (1) and the tween targets (none).
#include <memory>

#include "client/objects/Effect.h"
#include "client/utils/pool/IPoolableObjectFactory.h"

namespace quorvel::objects {

class EffectPoolableFactory : public utils::pool::IPoolableObjectFactory {
 public:
  std::any createByDefaultArgs() override;
  std::any create(const utils::pool::PoolArgs& args) override;
  void reset(std::any& object, const utils::pool::PoolArgs& args) override;
  const std::type_info& clazz() const override { return typeid(std::shared_ptr<Effect>); }
};

}  // namespace quorvel::objects
