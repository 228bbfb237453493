/*
 * Looks up text in a control's extra data, sends press cancellations up the display tree and sizes
 * skins by their kind.
 */
#include "platform/ui/Control.h"

#include "platform/display/Quad.h"
#include "platform/ui/Scale9Image.h"

namespace platform::ui {

std::string Control::extraText(std::string_view key, const std::string& fallback) const {
  auto it = extraData.find(key);
  if (it == extraData.end()) return fallback;
  if (const auto* s = std::any_cast<std::string>(&it->second)) return *s;
  return fallback;
}

void Control::cancelTouchOn(DisplayObject* target) {
  if (!target) return;
  // No touch id goes with the event, so a Button it reaches drops its press whichever finger holds
  // it.
  display::Event cancel(EVENT_TOUCH_CANCEL, true);
  target->dispatchBubbling(cancel);
}

void setDisplaySize(DisplayObject& object, double w, double h) {
  if (auto* s9 = dynamic_cast<Scale9Image*>(&object)) {
    // Both sizes are set in one call, so an axis to be left alone is passed its present size: 80 x
    // 0 changes only the width.
    s9->setSize(w > 0 ? w : s9->drawWidth(), h > 0 ? h : s9->drawHeight());
  } else if (auto* q = dynamic_cast<display::Quad*>(&object)) {
    auto b = q->localBounds();
    q->setSize(w > 0 ? w : b.width, h > 0 ? h : b.height);
  } else {
    if (w > 0) object.setWidth(w);
    if (h > 0) object.setHeight(h);
  }
}

}  // namespace platform::ui
