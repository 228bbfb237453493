// Look-up of a descendant by name (Container::findChild), apart from the
// tree's structure operations.
#include <deque>
#include <utility>

#include "platform/display/Container.h"

namespace platform::display {

DisplayObjectPtr Container::findDescendant(std::string_view childName) const {
  if (childName.empty()) return nullptr;
  std::deque<const Container*> level{this};
  while (!level.empty()) {
    const Container* c = level.front();
    level.pop_front();
    for (const auto& child : c->children()) {
      if (child->name == childName) return child;
      if (auto* sub = std::as_const(*child).asContainer()) level.push_back(sub);
    }
  }
  return nullptr;
}

}  // namespace platform::display
