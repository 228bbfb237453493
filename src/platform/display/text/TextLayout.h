#pragma once
// Lines and glyph quads of styled text: computed once per change of the text
// or its format and kept, so drawing a label only walks its quads.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/text/StyledText.h"

namespace platform::display {

class GlyphCache;
class Texture;

struct GlyphQuad {
  const Texture* texture;  // a region of a glyph page
  Rect rect;               // in the text's space, before alignment
  uint32_t color;
};

struct LayoutLine {
  double y = 0, height = 0;  // top, and height without leading
  double width = 0;          // ink advance, trailing blanks left out
  HAlign align = HAlign::Left;
  size_t firstQuad = 0, endQuad = 0;
};

struct LinkArea {
  Rect rect;  // in the text's space, before alignment
  size_t line = 0;
  std::string href;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  std::vector<LayoutLine> lines;
  std::vector<LinkArea> links;
  // The glyph pages the quads are on (see GlyphCache::keep).
  std::vector<uint64_t> pages;
  double textWidth = 0, textHeight = 0;

  // Lays the text out; with wrap, lines break to fit maxWidth: after a blank,
  // on either side of a CJK character, or inside a word too long for a line.
  static TextLayout compute(const StyledText& text, GlyphCache& glyphs, bool wrap, double maxWidth);
  // The horizontal offset of a line aligned in a box of the given width.
  double alignOffset(const LayoutLine& line, double boxWidth) const;
};

}  // namespace platform::display
