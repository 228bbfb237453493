#pragma once
// Soldier figures: exactly two arguments, the figure name and the side.
#include <memory>

#include "client/objects/Soldier.h"
#include "client/utils/pool/IPoolableObjectFactory.h"

namespace quorvel::objects {

class SoldierPoolableFactory : public utils::pool::IPoolableObjectFactory {
 public:
  std::any createByDefaultArgs() override;
  std::any create(const utils::pool::PoolArgs& args) override;
  void reset(std::any& object, const utils::pool::PoolArgs& args) override;
  const std::type_info& clazz() const override { return typeid(std::shared_ptr<Soldier>); }
};

}  // namespace quorvel::objects
