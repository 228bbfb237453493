#pragma once
// Pop-up numbers: exactly two arguments, the digit indexes and the type.
#include <memory>

#include "client/objects/PopNumber.h"
#include "client/utils/pool/IPoolableObjectFactory.h"

namespace quorvel::objects {

class PopNumberPoolableFactory : public utils::pool::IPoolableObjectFactory {
 public:
  std::any createByDefaultArgs() override;
  std::any create(const utils::pool::PoolArgs& args) override;
  void reset(std::any& object, const utils::pool::PoolArgs& args) override;
  const std::type_info& clazz() const override { return typeid(std::shared_ptr<PopNumber>); }
};

}  // namespace quorvel::objects
