#pragma once
// Read-only lines of markup in a box, stacked from its top and scrolled by
// rows, as a TextArea scrolls (a wrapped line counts each of its rows). Each
// line is a text field of its own, laid out once when it is added: adding a
// line or dropping the first costs what that line costs, however much text
// and however many lines the box already holds: rows are found through an
// index of where each line starts, and only the lines near the rows shown
// are touched. Rows that do not fit below are not drawn; the first
// row shown always is. A touch dragged up or down moves the text by whole
// rows; a tapped link bubbles up from its line.
#include <deque>
#include <memory>
#include <string>

#include "platform/display/text/TextField.h"
#include "platform/ui/Control.h"
#include "platform/ui/RowDrag.h"

namespace platform::ui {

class TextLines : public Control {
 public:
  TextLines();
  ~TextLines() override;

  // The format of the lines; a change lays every line out again.
  void setFormat(const display::TextFormat& format);
  const display::TextFormat& format() const { return mFormat; }
  void setSize(double w, double h);
  // Space kept between the text and each edge of the box.
  void setPadding(double padding);
  double padding() const { return mPadding; }

  // Adds a line at the bottom, spaced from the one above by the format's
  // leading; keeps the place shown unless it was the end.
  void appendLine(const std::string& html);
  // Drops the top line; the rows shown stay where they are.
  void removeFirstLine();
  void clear();
  size_t numLines() const { return mLines.size(); }
  const std::shared_ptr<display::TextField>& lineAt(size_t index) const { return mLines[index]; }

  // Rows of all lines; the first row shown (0 = top) and the largest from
  // which every later row fits.
  int numRows() const;
  int scrollRow() const { return mScroll; }
  int maxScrollRow() const;
  void setScrollRow(int row);
  void scrollToBottom() { setScrollRow(maxScrollRow()); }

  // Bytes of text the lines' layouts took so far, those of lines dropped
  // included (for tests: the work an added line costs).
  size_t laidOutBytes() const;

  display::Rect localBounds() const override;
  DisplayObject* hitTest(display::Point local) override;

 private:
  double innerWidth() const;
  double innerHeight() const;
  // The line that holds a row (0 <= row < mRows).
  size_t lineOfRow(int row) const;
  // The first span from which pred is false (it holds for those before),
  // searched outwards from a span near it: the rows worked on lie near the
  // bottom or the rows shown, so the search reads a few spans however many
  // lines there are.
  template <typename Pred>
  size_t spanNear(size_t hint, Pred pred) const;
  // A row, its line and its place in the line: walking from row to row
  // this way takes no search.
  struct RowAt {
    int row = 0;
    size_t line = 0;
    int inLine = 0;
  };
  RowAt rowAt(int row) const;
  // Moves to the next row (direction 1) or the one before (-1); false,
  // and unmoved, past either end.
  bool stepRow(RowAt& at, int direction) const;
  double topOf(const RowAt& at) const;
  double bottomOf(const RowAt& at) const;
  // The top and bottom of a row, in the lines' space.
  double rowTop(int row) const;
  double rowBottom(int row) const;
  // Lays every line out again from the top, all of them hidden until placed.
  void relayAll();
  // Puts the lines under the first row shown and clips after the last row
  // that fits; only the lines shown before and now are touched.
  void place();
  void onTouch(display::Event& e);

  std::shared_ptr<display::Sprite> mContent;
  std::deque<std::shared_ptr<display::TextField>> mLines;
  // Each line's rows and place, kept apart from its text field so that a
  // search among many lines reads only these: its first row, counted with
  // the rows of the lines dropped (mDroppedRows) so that dropping the top
  // line changes no other entry, and its top and bottom in the lines' space.
  struct Span {
    int64_t firstRow = 0;
    int rows = 0;
    double top = 0, bottom = 0;
  };
  std::deque<Span> mSpans;
  // Places the line at the bottom and notes its span.
  void addSpan(display::TextField& line);
  int64_t mDroppedRows = 0;
  // The lines shown, [mShownBegin, mShownEnd) of mLines.
  size_t mShownBegin = 0, mShownEnd = 0;
  display::TextFormat mFormat;
  double mWidth = 0, mHeight = 0, mPadding = 0;
  // Where the next line goes, in the lines' space.
  double mNextTop = 0;
  int mScroll = 0;
  int mRows = 0;
  size_t mDroppedBytes = 0;
  runtime::Subscription mTouchListener;
  RowDrag mDrag;
};

}  // namespace platform::ui
