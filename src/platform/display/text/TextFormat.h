#pragma once
// How a run of text looks: size, colour, weight, alignment in its box and the
// extra space between lines.
#include <cstdint>

namespace platform::display {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextFormat {
  int size = 12;              // pixels
  uint32_t color = 0xffffff;  // 0xrrggbb
  bool bold = false;
  HAlign align = HAlign::Left;
  VAlign verticalAlign = VAlign::Top;
  double leading = 0;  // added between lines

  bool operator==(const TextFormat&) const = default;
};

}  // namespace platform::display
