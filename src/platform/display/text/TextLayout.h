#pragma once
// Lines and glyph quads of styled text: computed once per change of the text
// or its format and kept, so drawing a label only walks its quads.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/text/StyledText.h"

namespace platform::display {

class GlyphCache;
class Texture;

struct GlyphQuad {
  const Texture* texture;  // a region of a glyph page
  Rect rect;               // in its line's space: from the line's start and top
  uint32_t color;
};

struct LayoutLine {
  double y = 0, height = 0;  // top, and height without leading
  double width = 0;          // ink advance, trailing blanks left out
  HAlign align = HAlign::Left;
  size_t firstQuad = 0, endQuad = 0;
  size_t textBegin = 0;  // the code point of the text it begins with
};

struct LinkArea {
  Rect rect;  // in the text's space, before alignment
  size_t line = 0;
  std::string href;
};

struct TextLayout {
  // A deque, so that the first lines go without moving the others' quads.
  std::deque<GlyphQuad> quads;
  std::vector<LayoutLine> lines;
  std::vector<LinkArea> links;
  // The glyph pages the quads are on (see GlyphCache::keep).
  std::vector<uint64_t> pages;
  double textWidth = 0, textHeight = 0;
  size_t length = 0;  // the code points of the text laid out

  // Lays the text out; with wrap, lines break to fit maxWidth: after a blank,
  // on either side of a CJK character, or inside a word too long for a line.
  static TextLayout compute(const StyledText& text, GlyphCache& glyphs, bool wrap, double maxWidth);
  // What compute gives for this layout's text followed by more's, when this
  // text is empty or ends with a line break (and more's does not begin with
  // the "\n" of a CR LF): the lines after a break do not depend on those
  // before it.
  void append(const TextLayout& more);
  // What compute gives for the text without its first code points, when
  // those end with a line break: the lines after it move up as they are.
  void dropFront(size_t codePoints);
  // The horizontal offset of a line aligned in a box of the given width.
  double alignOffset(const LayoutLine& line, double boxWidth) const;
};

}  // namespace platform::display
