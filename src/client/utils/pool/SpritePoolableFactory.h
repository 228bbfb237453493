/*
 * Declares the factory that lets a generic pool make and reset sprites; clazz names the shared_ptr
 * type that ObjectPool::releaseObject compares with before taking an object back.
 */
#pragma once
// Sprites: any arguments, none looked at.
#include <memory>

#include "client/utils/pool/IPoolableObjectFactory.h"
#include "platform/display/Container.h"

namespace quorvel::utils::pool {

class SpritePoolableFactory : public IPoolableObjectFactory {
 public:
  std::any createByDefaultArgs() override;
  std::any create(const PoolArgs& args) override;
  void reset(std::any& object, const PoolArgs& args) override;
  const std::type_info& clazz() const override {
    return typeid(std::shared_ptr<platform::display::Sprite>);
  }
};

}  // namespace quorvel::utils::pool
