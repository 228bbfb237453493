#pragma once
#include <functional>
#include <memory>

namespace quorvel::controller {
class Controller;
using ControllerFactory = std::function<std::shared_ptr<Controller>()>;
}  // namespace quorvel::controller
