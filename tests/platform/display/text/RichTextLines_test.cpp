// Rich text changed line by line lays out only the lines that changed, and
// ends up as if laid out whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/text/GlyphCache.h"
#include "platform/display/text/TextField.h"

using namespace platform::display;

namespace {
// The leading is not zero, so a reused line placed without its share of the spacing shows up in
// the y values.
TextFormat chat() {
  TextFormat f;
  f.size = 16;
  f.leading = 5;
  return f;
}

// Size, format and wrapping must stay the same as those of the reference field in
// expectLaidOutWhole, or the lines would break at different places.
std::unique_ptr<TextField> field() {
  auto f = std::make_unique<TextField>(180, 120, "", chat());
  f->setWordWrap(true);
  return f;
}

// The same lines, quads, links and size as the field's markup laid out whole.
void expectLaidOutWhole(const TextField& f) {
  // A new field has no earlier layout to draw on, so it gives the result that the reused lines
  // must match.
  TextField whole(180, 120, "", chat());
  whole.setWordWrap(true);
  whole.setHtmlText(f.htmlText());
  const TextLayout& a = f.layout();
  const TextLayout& b = whole.layout();
  EXPECT_EQ(f.text(), whole.text());
  // The counts are asserted first, which keeps the loops below from reading past the end of the
  // shorter list.
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (size_t i = 0; i < a.lines.size(); ++i) {
    EXPECT_DOUBLE_EQ(a.lines[i].y, b.lines[i].y) << "line " << i;
    EXPECT_DOUBLE_EQ(a.lines[i].height, b.lines[i].height) << "line " << i;
    EXPECT_DOUBLE_EQ(a.lines[i].width, b.lines[i].width) << "line " << i;
    // These are positions within the whole layout. When lines are dropped from the front, the
    // lines kept need theirs shifted, and a missed shift shows here.
    EXPECT_EQ(a.lines[i].firstQuad, b.lines[i].firstQuad) << "line " << i;
    EXPECT_EQ(a.lines[i].endQuad, b.lines[i].endQuad) << "line " << i;
    EXPECT_EQ(a.lines[i].textBegin, b.lines[i].textBegin) << "line " << i;
  }
  ASSERT_EQ(a.quads.size(), b.quads.size());
  for (size_t i = 0; i < a.quads.size(); ++i) {
    // This compares pointers, so both fields have to take their glyphs from the same cache.
    EXPECT_EQ(a.quads[i].texture, b.quads[i].texture) << "quad " << i;
    EXPECT_EQ(a.quads[i].rect, b.quads[i].rect) << "quad " << i;
    EXPECT_EQ(a.quads[i].color, b.quads[i].color) << "quad " << i;
  }
  ASSERT_EQ(a.links.size(), b.links.size());
  for (size_t i = 0; i < a.links.size(); ++i) {
    EXPECT_EQ(a.links[i].rect, b.links[i].rect) << "link " << i;
    EXPECT_EQ(a.links[i].line, b.links[i].line) << "link " << i;
    EXPECT_EQ(a.links[i].href, b.links[i].href) << "link " << i;
  }
  EXPECT_DOUBLE_EQ(a.textWidth, b.textWidth);
  EXPECT_DOUBLE_EQ(a.textHeight, b.textHeight);
  EXPECT_EQ(a.length, b.length);
  EXPECT_EQ(f.maxScrollLine(), whole.maxScrollLine());
}

// Lines as a chat screen writes them: coloured, some wrapping, some linked,
// in several sizes, ended by "\r", "\n" or <br>.
const std::vector<std::string> kLines = {
    "<font color='#ffcc00'>[世界]</font>玩家一：今天攻城，城门口集合，记得带上粮草\r",
    "<a href='event:user:7'><font color='#00ff00'>张飞</font></a>: 好\r",
    "<font size='24'>大字一行</font><br>",
    "\r",
    "plain words that wrap across the box more than once at this width\n",
    "<b>粗</b> &lt;b&gt; 不是标签\r",
};

TEST(RichTextLines, AnAppendedLineIsLaidOutAloneAndTheWholeIsAsIfLaidOutAtOnce) {
  if (!GlyphCache::shared()->glyph(16, false, U'中')) GTEST_SKIP() << "no font";
  auto f = field();
  // The first round starts with an empty field and the later ones add to a growing text, so the
  // cost of a line is checked against more and more text before it.
  for (size_t round = 0; round < 3; ++round)
    for (const auto& line : kLines) {
      (void)f->layout();
      // Read after layout(), so that work left from the previous step is not counted against this
      // line.
      const size_t layouts = f->layoutCount(), bytes = f->laidOutBytes();
      f->appendHtml(line);
      // Also triggers the one layout of f that is counted next. The reference is laid out in its
      // own field and does not touch f's counters.
      expectLaidOutWhole(*f);
      EXPECT_EQ(f->layoutCount(), layouts + 1) << line;
      // The markup of a line is at least as long as the text it yields, so its size is an upper
      // bound. Laying out earlier lines again would soon exceed it.
      EXPECT_LE(f->laidOutBytes() - bytes, line.size()) << line;  // that line's text only
    }
}

TEST(RichTextLines, LeavingOutTheFirstLinesLaysOutNothing) {
  if (!GlyphCache::shared()->glyph(16, false, U'中')) GTEST_SKIP() << "no font";
  auto f = field();
  std::string all;
  for (const auto& line : kLines) all += line;
  // The lines are there twice and only the first six are taken away, so the field never becomes
  // empty.
  f->setHtmlText(all + all);
  f->setScrollLine(3);
  std::string rest = all + all;
  for (const auto& line : kLines) {
    (void)f->layout();
    const size_t layouts = f->layoutCount();
    rest.erase(0, line.size());
    f->setHtmlText(rest);
    expectLaidOutWhole(*f);
    // What remains is the end of the old markup, cut at a line break, so its lines can be kept
    // without a new layout.
    EXPECT_EQ(f->layoutCount(), layouts) << line;
    EXPECT_EQ(f->scrollLine(), 0);  // as markup set afresh
  }
}

TEST(RichTextLines, TheSameMarkupAgainChangesNothing) {
  if (!GlyphCache::shared()->glyph(16, false, U'中')) GTEST_SKIP() << "no font";
  auto f = field();
  std::string all;
  for (const auto& line : kLines) all += line;
  f->setHtmlText(all);
  f->setScrollLine(2);
  (void)f->layout();
  const size_t layouts = f->layoutCount(), bytes = f->laidOutBytes();
  f->setHtmlText(all);
  (void)f->layout();
  EXPECT_EQ(f->layoutCount(), layouts);
  EXPECT_EQ(f->laidOutBytes(), bytes);
  EXPECT_EQ(f->scrollLine(), 2);
}

TEST(RichTextLines, MarkupThatReadsOtherwiseInPiecesIsLaidOutWhole) {
  if (!GlyphCache::shared()->glyph(16, false, U'中')) GTEST_SKIP() << "no font";
  struct Case {
    const char* what;
    std::string before, after;  // setHtmlText(before), then setHtmlText(after)
  };
  // In each case, lines kept from the old layout would be wrong. In the first, 二 was red inside
  // the font tag but has the default colour without it. In the third, the cut falls between CR and
  // LF, and the LF left over is a break of its own that opens the text with an empty line.
  const std::vector<Case> cases = {
      {"a tag open across the first line", "<font color='#ff0000'>一\r二</font>\r三",
       "二</font>\r三"},
      {"a '<' waiting for its '>'", "a<b\r c>d\r", " c>d\r"},
      {"the first line's break is a CR LF's half", "一\r\n二", "\n二"},
      {"not a whole line", "一二三\r四", "二三\r四"},
      {"another text", "一\r二", "三\r"},
  };
  for (const Case& c : cases) {
    auto f = field();
    f->setHtmlText(c.before);
    (void)f->layout();
    f->setHtmlText(c.after);
    expectLaidOutWhole(*f);
    EXPECT_EQ(f->htmlText(), c.after) << c.what;
  }
  // Appended after a tag left open: laid out whole, as the markup reads.
  auto f = field();
  f->appendHtml("<font color='#ff0000'>一\r");
  f->appendHtml("二\r");
  (void)f->layout();
  // This equals the end of the old markup, but there the line stood inside the open font tag and
  // was red. Keeping it would keep the wrong colour.
  f->setHtmlText("二\r");
  expectLaidOutWhole(*f);
}

}  // namespace
