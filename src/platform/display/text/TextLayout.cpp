/*
 * Turns styled runs into lines, glyph quads and link areas, and edits such a layout without laying
 * it out again. compute works in three passes: the runs become a flat list of items, the items are
 * cut into line ranges, and the ranges are measured and placed. The lines refer to the quads by
 * index range and the links refer to the lines by index, so append and dropFront shift these
 * numbers whenever lines are added or removed. A quad's rect is relative to its own line, while
 * lines and links carry a y in the whole text.
 */
#include "platform/display/text/TextLayout.h"

#include <algorithm>

#include "platform/display/text/GlyphCache.h"
#include "platform/display/text/Utf.h"

namespace platform::display {
namespace {

struct Item {
  char32_t cp;
  uint32_t run;
  const Glyph* glyph;  // null for a line break or without a font
};

// The ideographic space U+3000 counts as a blank, so it may hang past the right edge. The no-break
// space U+00A0 is not listed and so gives no break point.
bool isBlank(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Ideographs, kana, hangul and full-width forms break on either side.
bool isCjk(char32_t cp) {
  return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) ||
         (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xff00 && cp <= 0xffef) ||
         (cp >= 0x20000 && cp <= 0x3ffff);
}

// Closing punctuation stays with the character before it: never a line's first.
bool noBreakBefore(char32_t cp) {
  switch (cp) {
    case 0x3001:
    case 0x3002:
    case 0xff0c:
    case 0xff0e:
    case 0xff01:
    case 0xff1f:
    case 0xff1a:
    case 0xff1b:
    case 0xff09:
    case 0x300d:
    case 0x300f:
    case 0x3011:
    case 0x300b:
    case 0x3009:
    case 0x201d:
    case 0x2019:
    case 0x2026:
      return true;
    default:
      return false;
  }
}

struct Range {
  size_t begin, end;
  uint32_t run;  // the format the line takes its height, leading and alignment from
};

// The pages of the glyphs taken stay while the layout is being made.
struct LayoutSpan {
  explicit LayoutSpan(GlyphCache& glyphs) : glyphs(glyphs) { glyphs.beginLayout(); }
  // Runs on each way out of compute, the early return for an empty text included, so beginLayout
  // is matched by one endLayout.
  ~LayoutSpan() { glyphs.endLayout(); }
  GlyphCache& glyphs;
};

}  // namespace

TextLayout TextLayout::compute(const StyledText& text, GlyphCache& glyphs, bool wrap,
                               double maxWidth) {
  const LayoutSpan span(glyphs);
  TextLayout out;
  std::vector<Item> items;
  std::vector<size_t> at;  // each item's place in the text, in code points
  for (uint32_t r = 0; r < text.size(); ++r) {
    const TextFormat& f = text[r].format;
    std::u32string cps = decodeUtf8(text[r].text);
    const size_t base = out.length;
    // Counts the raw code points, the CR of a CR LF too, so that textBegin matches positions in
    // the source text and not in the shorter item list.
    out.length += cps.size();
    for (size_t k = 0; k < cps.size(); ++k) {
      char32_t cp = cps[k];
      if (cp == '\r') {
        // The CR gives no item and the LF keeps its own place: in "a\r\nb" the items sit at 0, 2
        // and 3, and the length is 4.
        if (k + 1 < cps.size() && cps[k + 1] == '\n') continue;  // CR LF is one break
        cp = '\n';
      }
      if (cp == '\t') cp = ' ';
      items.push_back({cp, r, cp == '\n' ? nullptr : glyphs.glyph(f.size, f.bold, cp)});
      at.push_back(base + k);
    }
  }
  // The code below reads items.back(), which needs at least one item.
  if (items.empty()) return out;
  auto advance = [&](size_t i) { return items[i].glyph ? items[i].glyph->advance : 0.0; };

  // Lines as ranges of items.
  std::vector<Range> ranges;
  // start is the first item of the open line, breakAt the last place where it may be cut; breakAt
  // == start means that no such place has been found yet.
  size_t start = 0, breakAt = 0;
  double x = 0;
  for (size_t i = 0; i < items.size();) {
    const char32_t cp = items[i].cp;
    if (cp == '\n') {
      // The break itself is left out of the range. An empty line takes its format from the run of
      // its break.
      ranges.push_back({start, i, items[start < i ? start : i].run});
      start = ++i;
      x = 0;
      breakAt = start;
      continue;
    }
    if (isCjk(cp) && i > start && !noBreakBefore(cp)) breakAt = i;
    const double adv = advance(i);
    // Blanks do not start a wrap but hang past the width. The test i > start puts at least one
    // item on a line, so the loop moves on even when one glyph is wider than maxWidth.
    if (wrap && !isBlank(cp) && i > start && x + adv > maxWidth) {
      // Goes back to the last break point, or cuts right here when there is none. With glyphs 10
      // wide and maxWidth 50, "ab cdefg" overflows at "e" with breakAt 3: the first line takes "ab
      // " and "cdefg" is measured again from "c".
      size_t end = breakAt > start ? breakAt : i;
      ranges.push_back({start, end, items[start].run});
      i = end;
      while (i < items.size() && isBlank(items[i].cp)) ++i;  // blanks at a wrap vanish
      start = i;
      breakAt = start;
      x = 0;
      continue;
    }
    x += adv;
    ++i;
    // Looks one item ahead, so that a CJK character followed by closing punctuation does not
    // become a break point between the two.
    const bool keepsNext = i < items.size() && noBreakBefore(items[i].cp);
    if (isBlank(cp) || (isCjk(cp) && !keepsNext)) breakAt = i;
  }
  // The last line; after a final line break it is an empty line.
  if (start < items.size() || items.back().cp == '\n')
    ranges.push_back(
        {start, items.size(), start < items.size() ? items[start].run : items.back().run});

  double y = 0;
  for (size_t li = 0; li < ranges.size(); ++li) {
    const Range& rg = ranges[li];
    const TextFormat& lf = text[rg.run].format;
    // The line is as tall as its tallest font; glyphs share one baseline.
    double ascent = 0, height = 0;
    // A font without metrics adds nothing to the line's ascent or height.
    auto measure = [&](const TextFormat& f) {
      if (const FontMetrics* m = glyphs.metrics(f.size, f.bold)) {
        ascent = std::max(ascent, m->ascent);
        height = std::max(height, m->lineHeight);
      }
    };
    // An empty range has no items to measure, so its height comes from the line's own format.
    if (rg.begin == rg.end) measure(lf);
    for (size_t i = rg.begin; i < rg.end; ++i) measure(text[items[i].run].format);
    // Leading goes between lines and comes from the line above, so textHeight has none after the
    // last line.
    if (li > 0) y += text[ranges[li - 1].run].format.leading;

    LayoutLine line;
    line.y = y;
    line.height = height;
    // An empty last line has no item to ask for its place: for "ab\n" it begins at the length, 3.
    line.textBegin = rg.begin < items.size() ? at[rg.begin] : out.length;
    line.align = lf.align;
    line.firstQuad = out.quads.size();
    double pen = 0, inked = 0;
    for (size_t i = rg.begin; i < rg.end; ++i) {
      const Item& it = items[i];
      const TextRun& run = text[it.run];
      const FontMetrics* m = glyphs.metrics(run.format.size, run.format.bold);
      // Moves a smaller font down to the shared baseline: in a line with ascent 20, a font with
      // ascent 12 starts 8 lower.
      const double base = y + ascent - (m ? m->ascent : 0);
      // A glyph without a texture makes no quad, yet its advance still moves the pen below.
      if (it.glyph && it.glyph->texture) {
        const auto& reg = it.glyph->texture->region();
        out.quads.push_back(
            {it.glyph->texture.get(),
             {pen + it.glyph->offsetX, base - y + it.glyph->offsetY, reg.width, reg.height},
             run.format.color});
        const uint64_t page = it.glyph->page;
        if (std::find(out.pages.begin(), out.pages.end(), page) == out.pages.end())
          out.pages.push_back(page);
      }
      if (!run.href.empty()) {
        const double adv = advance(i);
        // Neighbouring glyphs with the same href on one line share an area, even across runs; a
        // gap, a new line or another href opens a new one.
        if (!out.links.empty() && out.links.back().line == li &&
            out.links.back().href == run.href && out.links.back().rect.right() == pen)
          out.links.back().rect.width += adv;
        else
          out.links.push_back({{pen, y, adv, height}, li, run.href});
      }
      pen += advance(i);
      // Blanks count once ink follows them: with advances of 10, "ab " leaves the pen at 30 but
      // the width at 20.
      if (!isBlank(it.cp)) inked = pen;
    }
    line.width = inked;
    line.endQuad = out.quads.size();
    out.lines.push_back(line);
    out.textWidth = std::max(out.textWidth, inked);
    y += height;
  }
  out.textHeight = y;
  return out;
}

void TextLayout::append(const TextLayout& more) {
  if (more.lines.empty()) return;  // no text
  if (lines.empty()) {
    // A layout without lines has nothing to join, so the other one is taken over whole and its
    // positions are moved by the length held before.
    const size_t before = length;
    *this = more;
    for (auto& l : lines) l.textBegin += before;
    length += before;
    return;
  }
  // The empty line after the final break gives its place to the new first line.
  const double top = lines.back().y;
  lines.pop_back();
  // The line taken away was empty and so had no quads or links; the first new line gets its index
  // and its top.
  const size_t lineBase = lines.size(), quadBase = quads.size();
  for (LayoutLine l : more.lines) {
    l.y += top;
    l.firstQuad += quadBase;
    l.endQuad += quadBase;
    l.textBegin += length;
    lines.push_back(l);
  }
  // Copied unchanged, since a quad is placed relative to its line; the link areas below do have to
  // move down.
  quads.insert(quads.end(), more.quads.begin(), more.quads.end());
  for (LinkArea a : more.links) {
    a.rect.y += top;
    a.line += lineBase;
    links.push_back(std::move(a));
  }
  for (uint64_t p : more.pages)
    if (std::find(pages.begin(), pages.end(), p) == pages.end()) pages.push_back(p);
  textWidth = std::max(textWidth, more.textWidth);
  // Counts from the top of the replaced line, so the height of that empty line is not added twice.
  textHeight = top + more.textHeight;
  // Comes after the loop over the lines, which shifts textBegin by the old length.
  length += more.length;
}

void TextLayout::dropFront(size_t codePoints) {
  size_t first = 0;
  while (first < lines.size() && lines[first].textBegin < codePoints) ++first;
  // Dropping the whole text also drops the empty line after a final break, as compute gives no
  // lines for an empty text.
  if (codePoints >= length || first == lines.size()) {
    *this = TextLayout{};
    return;
  }
  const double top = lines[first].y;
  const size_t firstQuad = lines[first].firstQuad;
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
  // Measured again from the lines that stay, as the widest may have been dropped.
  textWidth = 0;
  for (auto& l : lines) {
    l.y -= top;
    l.firstQuad -= firstQuad;
    l.endQuad -= firstQuad;
    l.textBegin -= codePoints;
    textWidth = std::max(textWidth, l.width);
  }
  quads.erase(quads.begin(), quads.begin() + static_cast<std::ptrdiff_t>(firstQuad));
  std::erase_if(links, [&](const LinkArea& a) { return a.line < first; });
  for (auto& a : links) {
    a.line -= first;
    a.rect.y -= top;
  }
  textHeight -= top;
  length -= codePoints;
}

// In a box of 100, a line of width 60 starts at 20 when centred and at 40 when aligned right. A
// line wider than the box gets a negative offset for both.
double TextLayout::alignOffset(const LayoutLine& line, double boxWidth) const {
  switch (line.align) {
    case HAlign::Center:
      return (boxWidth - line.width) / 2;
    case HAlign::Right:
      return boxWidth - line.width;
    default:
      return 0;
  }
}

}  // namespace platform::display
