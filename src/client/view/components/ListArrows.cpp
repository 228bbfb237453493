#include "client/view/components/ListArrows.h"

#include "platform/ui/ImageLoader.h"
#include "platform/ui/List.h"

namespace quorvel::view::components {

void ListArrows::watch(platform::ui::List& list, std::shared_ptr<platform::ui::ImageLoader> left,
                       std::shared_ptr<platform::ui::ImageLoader> right) {
  mWatch.clear();
  auto show = [&list, left, right] {
    // Half a point of slack: a list at rest at an end shows no arrow there.
    const double at = list.horizontalScrollPosition();
    if (left) left->visible = at > 0.5;
    if (right) right->visible = at < list.maxHorizontalScrollPosition() - 0.5;
  };
  mWatch += list.addEventListener(platform::ui::EVENT_SCROLL,
                                  [show](platform::display::Event&) { show(); });
  mWatch += list.addEventListener(platform::ui::EVENT_SCROLL_RANGE,
                                  [show](platform::display::Event&) { show(); });
  show();
}

}  // namespace quorvel::view::components
