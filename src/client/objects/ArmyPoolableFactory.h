#pragma once
// Army blocks: exactly four arguments, leader icon, army type, soldier count and side.
#include <memory>

#include "client/objects/Army.h"
#include "client/utils/pool/IPoolableObjectFactory.h"

namespace quorvel::utils::pool {

class ArmyPoolableFactory : public IPoolableObjectFactory {
 public:
  std::any createByDefaultArgs() override;
  std::any create(const PoolArgs& args) override;
  void reset(std::any& object, const PoolArgs& args) override;
  const std::type_info& clazz() const override { return typeid(std::shared_ptr<objects::Army>); }
};

}  // namespace quorvel::utils::pool
