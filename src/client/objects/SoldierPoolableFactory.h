#pragma once
// Soldier figures: exactly two arguments, the figure name and the side.
#include <memory>

#include "client/objects/Soldier.h"
#include "client/utils/pool/IPoolableObjectFactory.h"

namespace quorvel::utils::pool {

class SoldierPoolableFactory : public IPoolableObjectFactory {
 public:
  std::any createByDefaultArgs() override;
  std::any create(const PoolArgs& args) override;
  void reset(std::any& object, const PoolArgs& args) override;
  const std::type_info& clazz() const override { return typeid(std::shared_ptr<objects::Soldier>); }
};

}  // namespace quorvel::utils::pool
