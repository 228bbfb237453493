#pragma once
#include <functional>
#include <memory>

namespace quorvel::model {
class Model;
using ModelFactory = std::function<std::shared_ptr<Model>()>;
}  // namespace quorvel::model
