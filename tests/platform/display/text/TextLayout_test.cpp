/*
 * Tests how TextField breaks text into lines, sizes, aligns and scrolls them, and when it lays out
 * again, along with the registry of named formats. Expected widths and heights are worked out from
 * the metrics of the glyph cache. The fields are given that same cache, so both sides of a
 * comparison come from one font.
 */
#include <gtest/gtest.h>

#include "platform/display/RenderSink.h"
#include "platform/display/text/GlyphCache.h"
#include "platform/display/text/TextField.h"
#include "platform/display/text/TextFormatRegistry.h"

using namespace platform::display;

namespace {
// Made on the first call and then shared by the tests below, so glyphs are not drawn anew for each
// field.
std::shared_ptr<GlyphCache> cache() {
  static auto c = std::make_shared<GlyphCache>();
  return c;
}
// The default size matches the sized(20) fields whose widths are built from these advances.
double advanceOf(char32_t cp, int size = 20) { return cache()->glyph(size, false, cp)->advance; }
TextFormat sized(int size, HAlign align = HAlign::Left) {
  TextFormat f;
  f.size = size;
  f.align = align;
  return f;
}
}  // namespace

TEST(TextLayout, TheFontIsThereAndDrawsChinese) {
  const Glyph* g = cache()->glyph(20, false, U'中');
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->texture);
  EXPECT_GT(g->advance, 10);
}

TEST(TextLayout, WrapsAtBlanksAndBetweenIdeographsAndBreaksLongWords) {
  const double ch = advanceOf(U'中');
  const double a = advanceOf(U'a');
  // The widths leave half a character to spare, so rounding cannot change the count: 2.5
  // ideographs hold two. In the comma case the line has room for three, but the third moves down
  // so that the comma does not come first, giving 2 and 2.
  struct Case {
    const char* text;
    double width;
    std::vector<int> quadsPerLine;
  } cases[] = {
      {"aaa aaa", a * 5, {3, 3}},            // at the blank, which vanishes
      {"中中中中中", ch * 2.5, {2, 2, 1}},   // between ideographs
      {"aaaaaa", a * 4.5, {4, 2}},           // a word longer than the line
      {"aa中文", a * 2 + ch * 1.5, {3, 1}},  // before an ideograph
      {"中中中，", ch * 3.5, {2, 2}},        // a comma never starts a line
      {"aa\nbb\n\ncc", 1000, {2, 2, 0, 2}},  // explicit breaks, an empty line
      {"ab\r\ncd\n", 1000, {2, 2, 0}},       // CR LF; a final break opens a line
  };
  for (const auto& c : cases) {
    TextField tf(c.width, 500, c.text, sized(20), cache());
    tf.setWordWrap(true);
    const TextLayout& l = tf.layout();
    std::vector<int> counts;
    // An empty line has equal first and end quads and counts as 0, so it still appears in the
    // list.
    for (const auto& line : l.lines)
      counts.push_back(static_cast<int>(line.endQuad - line.firstQuad));
    EXPECT_EQ(counts, c.quadsPerLine) << c.text;
    for (const auto& line : l.lines) EXPECT_LE(line.width, c.width) << c.text;
  }
}

TEST(TextLayout, AutoSizeFollowsTheTextAndAlignmentPlacesLines) {
  // The box is far too small for the text and wrapping is on, so a single line shows that the
  // automatic width wins over both.
  TextField tf(10, 10, "中文 ab", sized(20), cache());
  tf.setWordWrap(true);
  tf.setAutoSize(AutoSize::Both);
  EXPECT_EQ(tf.numLines(), 1);  // auto width never wraps
  EXPECT_DOUBLE_EQ(tf.localBounds().width, tf.textWidth());
  EXPECT_DOUBLE_EQ(tf.localBounds().height, tf.textHeight());
  EXPECT_NEAR(tf.textWidth(),
              2 * advanceOf(U'中') + advanceOf(' ') + advanceOf('a') + advanceOf('b'), 0.01);

  struct Case {
    HAlign align;
    double expectedOffset;  // of a line of width w in a box of 200
  };
  TextField probe(200, 50, "中", sized(20), cache());
  // The width is measured first because the offsets depend on it: were it 20, they would be 0 for
  // left, 90 for centre and 180 for right.
  const double w = probe.layout().lines[0].width;
  for (auto c :
       {Case{HAlign::Left, 0}, Case{HAlign::Center, (200 - w) / 2}, Case{HAlign::Right, 200 - w}}) {
    TextField t(200, 50, "中", sized(20, c.align), cache());
    EXPECT_DOUBLE_EQ(t.layout().alignOffset(t.layout().lines[0], 200), c.expectedOffset);
  }
}

TEST(TextLayout, LinesTakeTheTallestFontAndTheLeading) {
  TextFormat f = sized(16);
  f.leading = 5;
  TextField tf(500, 500, "", f, cache());
  tf.setHtmlText("a<font size=\"32\">B</font><br>c");
  const auto& l = tf.layout();
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_DOUBLE_EQ(l.lines[0].height, cache()->metrics(32, false)->lineHeight);
  // The leading lies between the lines and is not part of a line's height, so it enters only into
  // the y of the next one.
  EXPECT_DOUBLE_EQ(l.lines[1].y, l.lines[0].height + 5);
  EXPECT_DOUBLE_EQ(l.lines[1].height, cache()->metrics(16, false)->lineHeight);
  // a and B share a baseline: their bottoms line up within a pixel.
  EXPECT_NEAR(l.quads[0].rect.bottom(), l.quads[1].rect.bottom(), 1.0);
}

TEST(TextLayout, OncePerChangeNeverPerFrame) {
  TextField tf(100, 40, "甲乙", sized(18), cache());
  (void)tf.layout();
  (void)tf.layout();
  EXPECT_EQ(tf.layoutCount(), 1u);
  tf.setText("丙");
  (void)tf.layout();
  tf.setFormat(sized(18));  // the same format: nothing to do
  tf.setText("丙");         // nor the same text
  (void)tf.layout();
  EXPECT_EQ(tf.layoutCount(), 2u);
  tf.setFormat(sized(30));
  // The quad is as high as the glyph's picture at size 30, which shows that the new layout took
  // new glyphs and did not stretch the old ones.
  EXPECT_EQ(tf.layout().quads.at(0).rect.height,
            cache()->glyph(30, false, U'丙')->texture->region().height);
  EXPECT_EQ(tf.layoutCount(), 3u);
  EXPECT_EQ(tf.length(), 1u);
  // The four bytes after the "a" are one character outside the 16-bit range. It counts as two
  // UTF-16 units, so the length is 1 + 2 = 3.
  tf.setText("a\xf0\x9f\x98\x80");
  EXPECT_EQ(tf.length(), 3u);
}

TEST(TextLayout, ScrollSkipsLinesAboveAndLimitsToWhatFits) {
  const double lh = cache()->metrics(20, false)->lineHeight;
  TextField tf(300, lh * 2, "1\n2\n3\n4\n5", sized(20), cache());
  EXPECT_EQ(tf.numLines(), 5);
  EXPECT_EQ(tf.maxScrollLine(), 3);
  tf.setScrollLine(10);
  EXPECT_EQ(tf.scrollLine(), 3);
  tf.setScrollLine(-1);
  EXPECT_EQ(tf.scrollLine(), 0);
}

TEST(TextFormatRegistry, NamedFormatsOfTheTheme) {
  auto green = TextFormatRegistry::shared().find("绿-24");
  ASSERT_TRUE(green);
  EXPECT_EQ(green->color, 0x00ff00u);
  EXPECT_EQ(green->size, 24);
  EXPECT_FALSE(TextFormatRegistry::shared().find("紫-99"));
  // A registry of the test's own, so that its name is not added to the shared one.
  TextFormatRegistry r;
  TextFormat f;
  f.bold = true;
  r.set("粗", f);
  EXPECT_TRUE(r.find("粗")->bold);
}

TEST(TextLayout, VerticalAlignmentPlacesTheTextInATallerBox) {
  // Stands in for a renderer and keeps the smallest y drawn. If nothing is drawn, top stays at 1e9
  // and the comparison with the line height fails.
  struct Sink : RenderSink {
    double top = 1e9;
    void drawQuad(const RenderState&, const Rect& r, uint32_t, const Texture*) override {
      top = std::min(top, r.y);
    }
  };
  auto topOf = [](VAlign v) {
    TextFormat f = sized(20);
    f.verticalAlign = v;
    TextField tf(200, 200, "中", f, cache());
    Sink s;
    tf.render(s, RenderState{});
    return s.top;
  };
  // The ink of a glyph does not start exactly at the top of its line, so the other two alignments
  // are compared by their distance from the top one. That distance is the free height, 200 - h, or
  // half of it.
  const double h = cache()->metrics(20, false)->lineHeight;
  const double top = topOf(VAlign::Top);
  EXPECT_LT(top, h);
  EXPECT_NEAR(topOf(VAlign::Middle) - top, (200 - h) / 2, 1e-9);
  EXPECT_NEAR(topOf(VAlign::Bottom) - top, 200 - h, 1e-9);
}
