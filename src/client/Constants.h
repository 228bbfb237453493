#pragma once
// Placeholder until the game's registries land: both registries are empty.
#include <map>
#include <string>

#include "client/controller/ControllerFactory.h"
#include "client/model/ModelFactory.h"

namespace quorvel {

struct Constants {
  static const std::map<std::string, controller::ControllerFactory>& ControllerTypes() {
    static const std::map<std::string, controller::ControllerFactory> types;
    return types;
  }
  static const std::map<std::string, model::ModelFactory>& ModelTypes() {
    static const std::map<std::string, model::ModelFactory> types;
    return types;
  }
};

}  // namespace quorvel
