#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quorvel::view {
class View;
using ViewFactory = std::function<std::shared_ptr<View>()>;

// A screen's registry entry: its class, and a layout name other than its key
// when it has one.
struct ViewType {
  ViewFactory clazz;
  std::optional<std::string> xml;
};
}  // namespace quorvel::view
