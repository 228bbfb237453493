#pragma once
// Pop-up numbers: exactly two arguments, the digit indexes and the type.
#include <memory>

#include "client/objects/PopNumber.h"
#include "client/utils/pool/IPoolableObjectFactory.h"

namespace quorvel::utils::pool {

class PopNumberPoolableFactory : public IPoolableObjectFactory {
 public:
  std::any createByDefaultArgs() override;
  std::any create(const PoolArgs& args) override;
  void reset(std::any& object, const PoolArgs& args) override;
  const std::type_info& clazz() const override {
    return typeid(std::shared_ptr<objects::PopNumber>);
  }
};

}  // namespace quorvel::utils::pool
