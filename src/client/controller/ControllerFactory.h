#pragma once
// How a registry creates a controller: the factory only constructs; the
// controller manager then runs the concrete controller's reset, which ends
// with the controller subscribed.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace quorvel::controller {

class Controller;

using ControllerFactory = std::function<std::shared_ptr<controller::Controller>()>;
using ControllerRegistry = std::map<std::string, ControllerFactory>;

// The factory of a controller class constructed with its registry key.
template <typename T>
ControllerFactory controllerFactory(std::string key) {
  return [key = std::move(key)] { return std::make_shared<T>(key); };
}

}  // namespace quorvel::controller
