#include "client/controller/ControllerManager.h"

#include "client/Constants.h"

namespace quorvel::controller {

ControllerManager::ControllerManager(Context* context)
    : ControllerManager(context, quorvel::Constants::ControllerTypes()) {}

// Every controller is made at once: the creation pass is the reset of all.
ControllerManager::ControllerManager(Context* context, ControllerRegistry registry)
    : mControllers("controller", std::move(registry),
                   [context](Controller& c) { c.setContext(context); }) {
  mControllers.resetAll();
}

}  // namespace quorvel::controller
