#include "client/view/components/SharedDragDrop.h"

#include "platform/display/DisplayFramework.h"

namespace quorvel::view::components {

namespace {
// The stage's child that owns the manager.
class DragDropHolder : public platform::display::DisplayObject {
 public:
  explicit DragDropHolder(platform::display::Stage& stage)
      : manager(std::make_shared<platform::ui::DragDropManager>(stage)) {
    visible = false;
    touchable = false;
  }
  DisplayObject* hitTest(platform::display::Point) override { return nullptr; }
  std::shared_ptr<platform::ui::DragDropManager> manager;
};
}  // namespace

std::shared_ptr<platform::ui::DragDropManager> SharedDragDrop::get() {
  auto* display = platform::display::DisplayFramework::current();
  return display ? of(display->stage()) : nullptr;
}

std::shared_ptr<platform::ui::DragDropManager> SharedDragDrop::of(platform::display::Stage& stage) {
  for (const auto& child : stage.children())
    if (auto* holder = dynamic_cast<DragDropHolder*>(child.get())) return holder->manager;
  auto holder = std::make_shared<DragDropHolder>(stage);
  // At the bottom, under the game root, where it is never in anyone's way.
  stage.addChildAt(holder, 0);
  return holder->manager;
}

}  // namespace quorvel::view::components
