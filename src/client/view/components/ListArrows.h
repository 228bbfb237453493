#pragma once
// An arrow at each side of a horizontal list, shown while more rows lie past
// that side: it follows the list's scroll and its range (the rows or the view
// taking another size). Cleared with the screen's control tree.
#include <memory>

#include "platform/runtime/Scope.h"

namespace platform::ui {
class ImageLoader;
class List;
}  // namespace platform::ui

namespace quorvel::view::components {

class ListArrows {
 public:
  // Watches the list from now on; either arrow may be null.
  void watch(platform::ui::List& list, std::shared_ptr<platform::ui::ImageLoader> left,
             std::shared_ptr<platform::ui::ImageLoader> right);
  void clear() { mWatch.clear(); }

 private:
  platform::runtime::Scope mWatch;
};

}  // namespace quorvel::view::components
