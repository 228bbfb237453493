#pragma once
// Army blocks: exactly four arguments, leader icon, army type, soldier count and side.
#include <memory>

#include "client/objects/Army.h"
#include "client/utils/pool/IPoolableObjectFactory.h"

namespace quorvel::objects {

class ArmyPoolableFactory : public utils::pool::IPoolableObjectFactory {
 public:
  std::any createByDefaultArgs() override;
  std::any create(const utils::pool::PoolArgs& args) override;
  void reset(std::any& object, const utils::pool::PoolArgs& args) override;
  const std::type_info& clazz() const override { return typeid(std::shared_ptr<Army>); }
};

}  // namespace quorvel::objects
