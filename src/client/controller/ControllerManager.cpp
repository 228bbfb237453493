#include "client/controller/ControllerManager.h"

#include "client/Constants.h"

namespace quorvel::controller {

ControllerManager::ControllerManager() : ControllerManager(quorvel::Constants::ControllerTypes()) {}

// Every controller is made at once: the creation pass is the reset of all.
ControllerManager::ControllerManager(ControllerRegistry registry)
    : mControllers("controller", std::move(registry)) {
  mControllers.resetAll();
}

}  // namespace quorvel::controller
