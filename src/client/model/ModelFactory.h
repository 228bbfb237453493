#pragma once
// How a registry creates a top-level model: the factory only constructs; the
// model manager then runs the concrete model's reset.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace quorvel::model {

class Model;

using ModelFactory = std::function<std::shared_ptr<model::Model>()>;
using ModelRegistry = std::map<std::string, ModelFactory>;

// The factory of a model class constructed with its registry key.
template <typename T>
ModelFactory modelFactory(std::string key) {
  return [key = std::move(key)] { return T::template make<T>(key); };
}

}  // namespace quorvel::model
