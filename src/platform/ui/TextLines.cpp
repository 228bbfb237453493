#include "platform/ui/TextLines.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Touch.h"

namespace platform::ui {

using display::AutoSize;
using display::TextField;

TextLines::TextLines() {
  mContent = std::make_shared<display::Sprite>();
  addChild(mContent);
  mTouchListener =
      addEventListener(display::EVENT_TOUCH, [this](display::Event& e) { onTouch(e); });
}

TextLines::~TextLines() = default;

double TextLines::innerWidth() const { return std::max(0.0, mWidth - 2 * mPadding); }

double TextLines::innerHeight() const { return std::max(0.0, mHeight - 2 * mPadding); }

void TextLines::setFormat(const display::TextFormat& format) {
  if (format == mFormat) return;
  mFormat = format;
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

void TextLines::relayAll() {
  mNextTop = 0;
  mRows = 0;
  mDroppedRows = 0;
  mFirstRows.clear();
  for (const auto& line : mLines) {
    line->y = mNextTop;
    line->visible = false;
    mNextTop += line->textHeight() + mFormat.leading;
    mFirstRows.push_back(mRows);
    mRows += line->numLines();
  }
  mShownBegin = mShownEnd = 0;
}

void TextLines::setPadding(double padding) {
  mPadding = std::max(0.0, padding);
  setSize(mWidth, mHeight);
}

void TextLines::appendLine(const std::string& html) {
  const bool atEnd = mScroll >= maxScrollRow();
  auto line = std::make_shared<TextField>();
  line->setFormat(mFormat);
  line->setWordWrap(true);
  line->setAutoSize(AutoSize::Vertical);
  line->setSize(innerWidth(), 0);
  line->setHtmlText(html);
  line->y = mNextTop;
  line->visible = false;  // until placed among the rows shown
  mNextTop += line->textHeight() + mFormat.leading;
  mFirstRows.push_back(mDroppedRows + mRows);
  mRows += line->numLines();
  mLines.push_back(line);
  mContent->addChild(line);
  if (atEnd) mScroll = maxScrollRow();
  place();
}

void TextLines::removeFirstLine() {
  if (mLines.empty()) return;
  const auto line = mLines.front();
  mLines.pop_front();
  mFirstRows.pop_front();
  const int rows = line->numLines();
  mRows -= rows;
  mDroppedRows += rows;
  mScroll = std::max(0, mScroll - rows);
  mDroppedBytes += line->laidOutBytes();
  mContent->removeChild(line);
  if (mShownEnd > 0) --mShownEnd;
  if (mShownBegin > 0) --mShownBegin;
  if (mLines.empty()) mNextTop = 0;
  place();
}

void TextLines::clear() {
  for (const auto& line : mLines) mDroppedBytes += line->laidOutBytes();
  mLines.clear();
  mFirstRows.clear();
  mContent->removeChildren();
  mNextTop = 0;
  mRows = 0;
  mDroppedRows = 0;
  mScroll = 0;
  mShownBegin = mShownEnd = 0;
  place();
}

int TextLines::numRows() const { return mRows; }

size_t TextLines::lineOfRow(int row) const {
  // The last line that starts at or before the row (lines without rows
  // start where the next does, and are passed over).
  const auto it = std::upper_bound(mFirstRows.begin(), mFirstRows.end(), mDroppedRows + row);
  return static_cast<size_t>(std::max<std::ptrdiff_t>(0, it - mFirstRows.begin() - 1));
}

double TextLines::rowTop(int row) const {
  if (row < 0 || row >= mRows)
    return mLines.empty() ? 0 : mLines.back()->y + mLines.back()->textHeight();
  const size_t i = lineOfRow(row);
  const auto& r =
      mLines[i]->layout().lines[static_cast<size_t>(mDroppedRows + row - mFirstRows[i])];
  return mLines[i]->y + r.y;
}

double TextLines::rowBottom(int row) const {
  if (row < 0 || row >= mRows) return rowTop(row);
  const size_t i = lineOfRow(row);
  const auto& r =
      mLines[i]->layout().lines[static_cast<size_t>(mDroppedRows + row - mFirstRows[i])];
  return mLines[i]->y + r.y + r.height;
}

bool TextLines::stepRow(RowAt& at, int direction) const {
  const int next = at.row + direction;
  if (next < 0 || next >= mRows) return false;
  at.row = next;
  at.inLine += direction;
  // Lines without rows are passed over.
  while (at.inLine < 0) at.inLine = mLines[--at.line]->numLines() - 1;
  while (at.inLine >= mLines[at.line]->numLines()) {
    ++at.line;
    at.inLine = 0;
  }
  return true;
}

TextLines::RowAt TextLines::rowAt(int row) const {
  RowAt at;
  at.row = row;
  at.line = lineOfRow(row);
  at.inLine = static_cast<int>(mDroppedRows + row - mFirstRows[at.line]);
  return at;
}

double TextLines::topOf(const RowAt& at) const {
  const auto& line = mLines[at.line];
  return line->y + line->layout().lines[static_cast<size_t>(at.inLine)].y;
}

double TextLines::bottomOf(const RowAt& at) const {
  const auto& line = mLines[at.line];
  const auto& r = line->layout().lines[static_cast<size_t>(at.inLine)];
  return line->y + r.y + r.height;
}

int TextLines::maxScrollRow() const {
  if (mRows == 0) return 0;
  RowAt at = rowAt(mRows - 1);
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
  mScroll = std::clamp(mScroll, 0, maxScrollRow());
  const double top = rowTop(mScroll);
  // The first row shown always is; later ones only whole.
  double bottom = top;
  if (mRows > 0) {
    RowAt at = rowAt(mScroll);
    bottom = bottomOf(at);
    while (stepRow(at, 1) && bottomOf(at) - top <= innerHeight() + 0.5) bottom = bottomOf(at);
  }
  // The lines that reach into [top, bottom): those after the last that ends
  // at or above top, up to the first that starts at or below bottom.
  const auto shows = [top, bottom](const std::shared_ptr<TextField>& line) {
    return line->y < bottom && line->y + line->textHeight() > top;
  };
  const size_t begin =
      static_cast<size_t>(std::partition_point(mLines.begin(), mLines.end(),
                                               [top](const auto& line) {
                                                 return line->y + line->textHeight() <= top;
                                               }) -
                          mLines.begin());
  const size_t end = static_cast<size_t>(
      std::partition_point(mLines.begin() + static_cast<std::ptrdiff_t>(begin), mLines.end(),
                           [bottom](const auto& line) { return line->y < bottom; }) -
      mLines.begin());
  for (size_t i = mShownBegin; i < std::min(mShownEnd, mLines.size()); ++i)
    mLines[i]->visible = false;
  for (size_t i = begin; i < end; ++i) mLines[i]->visible = shows(mLines[i]);
  mShownBegin = begin;
  mShownEnd = end;
  mContent->x = mPadding;
  mContent->y = mPadding - top;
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
  const double rowHeight =
      mRows == 0 ? 0 : std::max(1.0, (rowBottom(mRows - 1) - rowTop(0)) / mRows);
  if (auto row = mDrag.follow(e, *this, mScroll, rowHeight)) setScrollRow(*row);
}

}  // namespace platform::ui
