/*
 * Stacks wrapped text fields in an inner sprite and shows a window of whole rows from them. Two
 * deques run in parallel, the fields and their spans (first row, row count, top, bottom), and must
 * change together because one index serves both. Adding, dropping or re-laying lines updates the
 * spans and the row total first, then calls place(), which clamps the scroll row, toggles
 * visibility and clips. A row number is resolved through the spans to a line, then through that
 * line's layout to a position.
 */
#include "platform/ui/TextLines.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Touch.h"

namespace platform::ui {

using display::AutoSize;
using display::TextField;

TextLines::TextLines() {
  // Lines sit in a sprite of their own, so scrolling moves that one object and the lines keep the
  // y they were given.
  mContent = std::make_shared<display::Sprite>();
  addChild(mContent);
  mTouchListener =
      addEventListener(display::EVENT_TOUCH, [this](display::Event& e) { onTouch(e); });
}

TextLines::~TextLines() = default;

// Padding wider than half the box gives 0 here, not a negative width.
double TextLines::innerWidth() const { return std::max(0.0, mWidth - 2 * mPadding); }

double TextLines::innerHeight() const { return std::max(0.0, mHeight - 2 * mPadding); }

void TextLines::setFormat(const display::TextFormat& format) {
  if (format == mFormat) return;
  mFormat = format;
  // The fields take the format before relayAll, because the spans are measured from their row
  // counts and text heights.
  for (const auto& line : mLines) line->setFormat(mFormat);
  relayAll();
  place();
}

void TextLines::setSize(double w, double h) {
  mWidth = std::max(0.0, w);
  mHeight = std::max(0.0, h);
  for (const auto& line : mLines) line->setSize(innerWidth(), 0);
  relayAll();
  place();
}

// Rebuilds the spans from fields already reformatted or resized. Row numbering restarts at 0, so
// the count of dropped rows is reset too. It leaves the lines hidden and mScroll untouched, so
// place() must follow.
void TextLines::relayAll() {
  mNextTop = 0;
  mRows = 0;
  mDroppedRows = 0;
  mSpans.clear();
  for (const auto& line : mLines) {
    line->visible = false;
    addSpan(*line);
  }
  mShownBegin = mShownEnd = 0;
}

void TextLines::setPadding(double padding) {
  mPadding = std::max(0.0, padding);
  // The padding changes the inner width and with it the wrapping, so the lines are measured again
  // even though the box keeps its size.
  setSize(mWidth, mHeight);
}

void TextLines::appendLine(const std::string& html) {
  // Read before the line is added, since its rows raise maxScrollRow(). Text that fits entirely
  // counts as being at the end, as both values are 0.
  const bool atEnd = mScroll >= maxScrollRow();
  auto line = std::make_shared<TextField>();
  line->setFormat(mFormat);
  line->setWordWrap(true);
  line->setAutoSize(AutoSize::Vertical);
  line->setSize(innerWidth(), 0);
  line->setHtmlText(html);
  line->visible = false;  // until placed among the rows shown
  addSpan(*line);
  mLines.push_back(line);
  mContent->addChild(line);
  if (atEnd) mScroll = maxScrollRow();
  place();
}

// The remaining spans need no edit. With lines of 2 and 3 rows, the second has firstRow 2; after
// the drop mDroppedRows is 2, so row 0 looks for 2 and finds that same span. The tops stay as
// well, and place() makes up for the space left above.
void TextLines::removeFirstLine() {
  if (mLines.empty()) return;
  const auto line = mLines.front();
  mLines.pop_front();
  const int rows = mSpans.front().rows;
  mSpans.pop_front();
  mRows -= rows;
  mDroppedRows += rows;
  // Row numbers fall by the rows dropped, so the scroll row falls with them to keep the same text
  // on top. If that text was in the dropped line, the new first row is shown.
  mScroll = std::max(0, mScroll - rows);
  mDroppedBytes += line->laidOutBytes();
  mContent->removeChild(line);
  // The shown range holds indexes into mLines, which have just moved down by one.
  if (mShownEnd > 0) --mShownEnd;
  if (mShownBegin > 0) --mShownBegin;
  if (mLines.empty()) mNextTop = 0;
  place();
}

void TextLines::clear() {
  for (const auto& line : mLines) mDroppedBytes += line->laidOutBytes();
  mLines.clear();
  mSpans.clear();
  mContent->removeChildren();
  mNextTop = 0;
  mRows = 0;
  mDroppedRows = 0;
  mScroll = 0;
  mShownBegin = mShownEnd = 0;
  place();
}

int TextLines::numRows() const { return mRows; }

// Needs a field that is already laid out. The leading goes into mNextTop but not into the span's
// bottom, so the gap belongs to neither line.
void TextLines::addSpan(TextField& line) {
  Span s;
  s.firstRow = mDroppedRows + mRows;
  s.rows = line.numLines();
  s.top = mNextTop;
  s.bottom = mNextTop + line.textHeight();
  line.y = s.top;
  mNextTop = s.bottom + mFormat.leading;
  mRows += s.rows;
  mSpans.push_back(s);
}

size_t TextLines::lineOfRow(int row) const {
  // The last line that starts at or before the row (lines without rows
  // start where the next does, and are passed over).
  const int64_t target = mDroppedRows + row;
  // From the nearest of the top, the first line shown and the bottom.
  const size_t n = mSpans.size();
  // Needs at least one span: with none, n - 1 would wrap around.
  const size_t shown = std::min(mShownBegin, n - 1);
  const int64_t toShown = std::abs(target - mSpans[shown].firstRow);
  const int64_t toBottom = mDroppedRows + mRows - target, toTop = row;
  const size_t hint = toTop <= std::min(toShown, toBottom) ? 0 : toShown <= toBottom ? shown : n;
  const size_t after = spanNear(hint, [target](const Span& s) { return s.firstRow <= target; });
  return after > 0 ? after - 1 : 0;
}

// The predicate must hold for a leading run of spans and fail for the rest. Steps of 1, 2, 4 and
// so on away from the hint bracket the change, then a binary search finds it, so the cost grows
// with the logarithm of the distance from the hint. The result is mSpans.size() when the predicate
// holds throughout.
template <typename Pred>
size_t TextLines::spanNear(size_t hint, Pred pred) const {
  const size_t n = mSpans.size();
  hint = std::min(hint, n);
  size_t lo = 0, hi = n;  // the answer lies in [lo, hi]
  if (hint < n && pred(mSpans[hint])) {
    lo = hint + 1;
    for (size_t step = 1; lo < n; step *= 2) {
      const size_t probe = std::min(n - 1, lo + step - 1);
      if (!pred(mSpans[probe])) {
        hi = probe;
        break;
      }
      lo = probe + 1;
    }
  } else {
    // Also taken when the hint is n, which names no span and is not read; the search then runs
    // back from the bottom.
    hi = hint;
    for (size_t step = 1; hi > 0; step *= 2) {
      const size_t probe = hi > step ? hi - step : 0;
      if (pred(mSpans[probe])) {
        lo = probe + 1;
        break;
      }
      hi = probe;
    }
    lo = std::min(lo, hi);
  }
  const auto first = mSpans.begin() + static_cast<std::ptrdiff_t>(lo);
  const auto last = mSpans.begin() + static_cast<std::ptrdiff_t>(hi);
  return static_cast<size_t>(std::partition_point(first, last, pred) - mSpans.begin());
}

double TextLines::rowTop(int row) const {
  // A row out of range, or a box without rows, gives the bottom of the last line; place() relies
  // on this when there is nothing to show.
  if (row < 0 || row >= mRows) return mSpans.empty() ? 0 : mSpans.back().bottom;
  const size_t i = lineOfRow(row);
  const auto& r =
      mLines[i]->layout().lines[static_cast<size_t>(mDroppedRows + row - mSpans[i].firstRow)];
  return mSpans[i].top + r.y;
}

double TextLines::rowBottom(int row) const {
  if (row < 0 || row >= mRows) return rowTop(row);
  const size_t i = lineOfRow(row);
  const auto& r =
      mLines[i]->layout().lines[static_cast<size_t>(mDroppedRows + row - mSpans[i].firstRow)];
  return mSpans[i].top + r.y + r.height;
}

bool TextLines::stepRow(RowAt& at, int direction) const {
  const int next = at.row + direction;
  // This check also guarantees that the loops below stop inside mSpans, since a row in range has a
  // line that holds it.
  if (next < 0 || next >= mRows) return false;
  at.row = next;
  at.inLine += direction;
  // Lines without rows are passed over.
  while (at.inLine < 0) at.inLine = mSpans[--at.line].rows - 1;
  // With lines of 2, 0 and 3 rows, stepping on from row 1 makes inLine 2, passes the empty line
  // and ends at the first row of the third.
  while (at.inLine >= mSpans[at.line].rows) {
    ++at.line;
    at.inLine = 0;
  }
  return true;
}

TextLines::RowAt TextLines::rowAt(int row) const {
  RowAt at;
  at.row = row;
  at.line = lineOfRow(row);
  at.inLine = static_cast<int>(mDroppedRows + row - mSpans[at.line].firstRow);
  return at;
}

double TextLines::topOf(const RowAt& at) const {
  const auto& line = mLines[at.line];
  return mSpans[at.line].top + line->layout().lines[static_cast<size_t>(at.inLine)].y;
}

double TextLines::bottomOf(const RowAt& at) const {
  const auto& line = mLines[at.line];
  const auto& r = line->layout().lines[static_cast<size_t>(at.inLine)];
  return mSpans[at.line].top + r.y + r.height;
}

int TextLines::maxScrollRow() const {
  if (mRows == 0) return 0;
  RowAt at = rowAt(mRows - 1);
  // With six rows 20 high, no gaps and an inner height of 50, rows 4 and 5 take 40 and fit, row 3
  // would make 60, so the result is 4. A last row taller than the box is still returned. The 0.5
  // tolerance must match the one in place(), or the last row could be left out at full scroll.
  const double bottom = bottomOf(at);
  // The smallest first row from which every later row fits: from the
  // bottom up, as far as the rows fit.
  for (RowAt up = at; stepRow(up, -1) && bottom - topOf(up) <= innerHeight() + 0.5;) at = up;
  return at.row;
}

void TextLines::setScrollRow(int row) {
  mScroll = std::clamp(row, 0, maxScrollRow());
  place();
}

void TextLines::place() {
  // The limit may have shrunk since mScroll was set, after a resize or a dropped line.
  mScroll = std::clamp(mScroll, 0, maxScrollRow());
  const double top = rowTop(mScroll);
  // The first row shown always is; later ones only whole.
  double bottom = top;
  size_t near = 0;  // the line of the first row shown
  if (mRows > 0) {
    RowAt at = rowAt(mScroll);
    near = at.line;
    bottom = bottomOf(at);
    while (stepRow(at, 1) && bottomOf(at) - top <= innerHeight() + 0.5) bottom = bottomOf(at);
  }
  // The lines that reach into [top, bottom): those after the last that ends
  // at or above top, up to the first that starts at or below bottom.
  const auto shows = [top, bottom](const Span& s) { return s.top < bottom && s.bottom > top; };
  const size_t begin = spanNear(near, [top](const Span& s) { return s.bottom <= top; });
  const size_t end =
      std::max(begin, spanNear(near, [bottom](const Span& s) { return s.top < bottom; }));
  // Hiding comes before showing because the old and new ranges may overlap; the other order would
  // hide lines that should stay.
  for (size_t i = mShownBegin; i < std::min(mShownEnd, mLines.size()); ++i)
    mLines[i]->visible = false;
  for (size_t i = begin; i < end; ++i) mLines[i]->visible = shows(mSpans[i]);
  mShownBegin = begin;
  mShownEnd = end;
  mContent->x = mPadding;
  mContent->y = mPadding - top;
  // A visible line may have rows above or below the window, and the clip cuts those off.
  clipRect = display::Rect{0, mPadding, mWidth, bottom - top};
}

size_t TextLines::laidOutBytes() const {
  size_t n = mDroppedBytes;
  for (const auto& line : mLines) n += line->laidOutBytes();
  return n;
}

display::Rect TextLines::localBounds() const { return {0, 0, mWidth, mHeight}; }

DisplayObject* TextLines::hitTest(display::Point local) {
  if (!visible || !takesTouches() || disposed()) return nullptr;
  // Links in the lines take their own taps; elsewhere the box is hit.
  if (auto* hit = Container::hitTest(local)) return hit;
  return localBounds().contains(local.x, local.y) ? this : nullptr;
}

void TextLines::onTouch(display::Event& e) {
  // The average height of a row, gaps between lines included, converts the drag into rows. It is
  // kept to at least 1, and a box without rows avoids the division.
  const double rowHeight =
      mRows == 0 ? 0 : std::max(1.0, (rowBottom(mRows - 1) - rowTop(0)) / mRows);
  if (auto row = mDrag.follow(e, *this, mScroll, rowHeight)) setScrollRow(*row);
}

}  // namespace platform::ui
