#pragma once
// Puts a scrolling text in the place of a layout's text area: same parent,
// same depth, position and size, the area's text format and wrapping, and an
// inner margin on every side. The help screen and the notice board build
// theirs this way at every build, so the layout only says where the text goes.
#include <memory>

namespace platform::ui {
class Label;
class TextArea;
}  // namespace platform::ui

namespace quorvel::view {

struct ScrollingText {
  static constexpr double Padding = 10;

  // The new text area, in the old one's place (which leaves its parent);
  // null when there is no area to replace.
  static std::shared_ptr<platform::ui::TextArea> replace(
      const std::shared_ptr<platform::ui::Label>& area, double lineSpacing = 0);
};

}  // namespace quorvel::view
