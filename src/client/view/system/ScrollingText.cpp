/*
 * Swaps a layout's label for a text area that copies its geometry and format, and hands the new
 * control to the caller.
 */
#include "client/view/system/ScrollingText.h"

#include "platform/ui/Label.h"

namespace quorvel::view {

std::shared_ptr<platform::ui::TextArea> ScrollingText::replace(
    const std::shared_ptr<platform::ui::Label>& area, double lineSpacing) {
  if (!area) return nullptr;
  auto* parent = area->parent();
  auto text = std::make_shared<platform::ui::TextArea>();
  text->name = area->name;
  text->x = area->x;
  text->y = area->y;
  text->setSize(area->width(), area->height());
  auto format = area->format();
  format.leading = lineSpacing;
  text->setFormat(format);
  text->setWordWrap(true);
  text->setPadding(Padding);
  if (parent) {
    // The index has to be read while the label is still a child; afterwards its depth could no
    // longer be found.
    const int index = parent->getChildIndex(area.get());
    parent->addChildAt(text, index);
    area->removeFromParent(true);
  }
  return text;
}

}  // namespace quorvel::view
