#include "client/controller/ControllerManager.h"

#include "client/Constants.h"

namespace quorvel::controller {

ControllerManager::ControllerManager() : ControllerManager(quorvel::Constants::ControllerTypes()) {}

ControllerManager::ControllerManager(ControllerRegistry registry) : mRegistry(std::move(registry)) {
  creationPass();
}

std::shared_ptr<Controller> ControllerManager::getController(const std::string& name) {
  auto it = mControllers.find(name);
  if (it != mControllers.end()) return it->second;
  auto factory = mRegistry.find(name);
  if (factory == mRegistry.end() || !factory->second)
    throw std::invalid_argument("No controller class registered for key: " + name);
  std::shared_ptr<Controller> controller = factory->second();
  if (!controller) throw std::runtime_error("The factory of controller " + name + " made nothing");
  // Stored before its reset, so a reset that asks for its own key gets this
  // object instead of recursing; a reset that fails leaves nothing behind.
  mControllers[name] = controller;
  try {
    controller->reset();
  } catch (...) {
    mControllers.erase(name);
    throw;
  }
  return controller;
}

void ControllerManager::resetAll() { creationPass(); }

void ControllerManager::creationPass() {
  for (const auto& [name, factory] : mRegistry) {
    auto it = mControllers.find(name);
    if (it != mControllers.end()) {
      it->second->reset();
    } else {
      getController(name);
    }
  }
}

}  // namespace quorvel::controller
