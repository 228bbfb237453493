// Lines of text in a box: which rows show as lines come, go and scroll.
#include "platform/ui/TextLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/text/GlyphCache.h"

using platform::display::GlyphCache;
using platform::ui::TextLines;

namespace {

struct Box {
  std::shared_ptr<TextLines> lines = std::make_shared<TextLines>();
  // A box of 200 points of text with one-row lines 20 points apart: rows
  // of the font's height plus a leading of 4, as many as fit.
  Box() {
    platform::display::TextFormat f;
    f.size = 16;
    f.leading = 4;
    lines->setFormat(f);
    lines->setSize(300, 200);
  }
  // The indexes of the lines shown.
  std::vector<size_t> shown() const {
    std::vector<size_t> out;
    for (size_t i = 0; i < lines->numLines(); ++i)
      if (lines->lineAt(i)->visible) out.push_back(i);
    return out;
  }
  // How many rows from the first shown fit in the box.
  int rowsShown() const { return static_cast<int>(shown().size()); }
};

std::vector<size_t> range(size_t from, size_t to) {
  std::vector<size_t> out;
  for (size_t i = from; i < to; ++i) out.push_back(i);
  return out;
}

bool hasFont() { return GlyphCache::shared()->glyph(16, false, U'中') != nullptr; }

TEST(TextLines, AtTheEndTheLastRowsShowAndScrolledUpThePlaceStays) {
  if (!hasFont()) GTEST_SKIP() << "no font";
  Box box;
  for (int i = 0; i < 40; ++i) box.lines->appendLine("line " + std::to_string(i));
  const int fit = box.rowsShown();
  ASSERT_GT(fit, 2);
  ASSERT_LT(fit, 40);
  EXPECT_EQ(box.lines->numRows(), 40);
  EXPECT_EQ(box.lines->maxScrollRow(), 40 - fit);
  EXPECT_EQ(box.lines->scrollRow(), 40 - fit);
  EXPECT_EQ(box.shown(), range(40 - fit, 40));

  // Scrolled to the top, a new line leaves the place shown as it is.
  box.lines->setScrollRow(0);
  EXPECT_EQ(box.shown(), range(0, fit));
  box.lines->appendLine("one more");
  EXPECT_EQ(box.lines->scrollRow(), 0);
  EXPECT_EQ(box.shown(), range(0, fit));

  // In the middle, then past the end (clamped to the last place).
  box.lines->setScrollRow(10);
  EXPECT_EQ(box.shown(), range(10, 10 + fit));
  box.lines->setScrollRow(1000);
  EXPECT_EQ(box.lines->scrollRow(), 41 - fit);
  EXPECT_EQ(box.shown(), range(41 - fit, 41));
}

TEST(TextLines, DroppingTheFirstLinesKeepsTheRowsShownWhereverTheBoxIs) {
  if (!hasFont()) GTEST_SKIP() << "no font";
  Box box;
  for (int i = 0; i < 30; ++i) box.lines->appendLine("line " + std::to_string(i));
  const int fit = box.rowsShown();
  box.lines->setScrollRow(5);
  const std::string firstShown = box.lines->lineAt(5)->text();
  for (int i = 0; i < 3; ++i) box.lines->removeFirstLine();
  EXPECT_EQ(box.lines->numRows(), 27);
  EXPECT_EQ(box.lines->scrollRow(), 2);
  EXPECT_EQ(box.lines->lineAt(2)->text(), firstShown);
  EXPECT_EQ(box.shown(), range(2, 2 + fit));

  // At the end, lines coming and the first going keep the end shown, as a
  // chat with a history does, however long it runs.
  box.lines->scrollToBottom();
  for (int i = 0; i < 100; ++i) {
    box.lines->appendLine("more " + std::to_string(i));
    box.lines->removeFirstLine();
  }
  EXPECT_EQ(box.lines->numLines(), 27u);
  EXPECT_EQ(box.lines->scrollRow(), box.lines->maxScrollRow());
  EXPECT_EQ(box.shown(), range(27 - fit, 27));
  EXPECT_EQ(box.lines->lineAt(26)->text(), "more 99");

  // Dropping lines above a box scrolled to the top leaves it at the top.
  box.lines->setScrollRow(0);
  box.lines->removeFirstLine();
  EXPECT_EQ(box.lines->scrollRow(), 0);
  EXPECT_EQ(box.shown(), range(0, fit));
  box.lines->clear();
  EXPECT_EQ(box.lines->numRows(), 0);
  EXPECT_TRUE(box.shown().empty());
}

TEST(TextLines, AWrappedLineCountsEachRowAndShowsFromAnyOfThem) {
  if (!hasFont()) GTEST_SKIP() << "no font";
  Box box;
  std::string longLine;
  for (int i = 0; i < 60; ++i) longLine += "word" + std::to_string(i) + " ";
  box.lines->appendLine("first");
  box.lines->appendLine(longLine);
  box.lines->appendLine("last");
  const int wrapped = box.lines->lineAt(1)->numLines();
  ASSERT_GT(wrapped, 3);
  EXPECT_EQ(box.lines->numRows(), wrapped + 2);
  // Scrolled to a row inside the long line: it shows, the first does not.
  box.lines->setScrollRow(3);
  EXPECT_EQ(box.lines->scrollRow(), std::min(3, box.lines->maxScrollRow()));
  EXPECT_FALSE(box.lines->lineAt(0)->visible);
  EXPECT_TRUE(box.lines->lineAt(1)->visible);
  // A narrower box wraps it into more rows, and the lines are placed again.
  box.lines->setSize(150, 200);
  EXPECT_GT(box.lines->lineAt(1)->numLines(), wrapped);
  EXPECT_EQ(box.lines->numRows(), box.lines->lineAt(1)->numLines() + 2);
  box.lines->scrollToBottom();
  EXPECT_TRUE(box.lines->lineAt(2)->visible);
  EXPECT_FALSE(box.lines->lineAt(0)->visible);
}

}  // namespace

TEST(TextLines, AmongManyLinesAnyPlaceShowsTheLinesOfItsRows) {
  if (!hasFont()) GTEST_SKIP() << "no font";
  // Hundreds of lines, every tenth wrapped over several rows, some without
  // rows at all; scrolled by jumps far and near, then with the first lines
  // dropped: the first line shown is the one holding the first row shown,
  // and the lines shown follow it without a gap.
  Box box;
  const std::string wide(60, 'w');
  for (int i = 0; i < 600; ++i)
    box.lines->appendLine(i % 10 == 3   ? wide + " " + wide
                          : i % 37 == 5 ? ""
                                        : "line " + std::to_string(i));
  auto check = [&box](int row, const char* what) {
    box.lines->setScrollRow(row);
    const int scroll = box.lines->scrollRow();
    // The line of the first row shown, counted by hand.
    size_t holding = 0;
    for (int rows = 0; holding < box.lines->numLines(); ++holding) {
      rows += box.lines->lineAt(holding)->numLines();
      if (rows > scroll) break;
    }
    const auto shown = box.shown();
    ASSERT_FALSE(shown.empty()) << what << " at " << row;
    EXPECT_EQ(shown.front(), holding) << what << " at " << row;
    EXPECT_EQ(shown, range(shown.front(), shown.back() + 1)) << what << " at " << row;
    EXPECT_GT(shown.size(), 2u) << what << " at " << row;
  };
  const int max = box.lines->maxScrollRow();
  ASSERT_GT(max, 600);
  for (int row : {0, max, max / 2, 1, max - 1, 7, max / 3, max, 0, max / 2 + 5})
    check(row, "jumping");
  for (int row = 0; row <= max; row += 13) check(row, "stepping");
  for (int i = 0; i < 250; ++i) box.lines->removeFirstLine();
  for (int row : {0, box.lines->maxScrollRow(), box.lines->maxScrollRow() / 2, 3})
    check(row, "after drops");
}
