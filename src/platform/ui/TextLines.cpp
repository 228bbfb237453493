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
  mNextTop = 0;
  mRows = 0;
  for (const auto& line : mLines) {
    line->setFormat(mFormat);
    line->y = mNextTop;
    mNextTop += line->textHeight() + mFormat.leading;
    mRows += line->numLines();
  }
  place();
}

void TextLines::setSize(double w, double h) {
  mWidth = std::max(0.0, w);
  mHeight = std::max(0.0, h);
  mNextTop = 0;
  mRows = 0;
  for (const auto& line : mLines) {
    line->setSize(innerWidth(), 0);
    line->y = mNextTop;
    mNextTop += line->textHeight() + mFormat.leading;
    mRows += line->numLines();
  }
  place();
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
  mNextTop += line->textHeight() + mFormat.leading;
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
  const int rows = line->numLines();
  mRows -= rows;
  mScroll = std::max(0, mScroll - rows);
  mDroppedBytes += line->laidOutBytes();
  mContent->removeChild(line);
  if (mLines.empty()) mNextTop = 0;
  place();
}

void TextLines::clear() {
  for (const auto& line : mLines) mDroppedBytes += line->laidOutBytes();
  mLines.clear();
  mContent->removeChildren();
  mNextTop = 0;
  mRows = 0;
  mScroll = 0;
  place();
}

int TextLines::numRows() const { return mRows; }

double TextLines::rowTop(int row) const {
  for (const auto& line : mLines) {
    const auto& rows = line->layout().lines;
    if (row < static_cast<int>(rows.size())) return line->y + rows[row].y;
    row -= static_cast<int>(rows.size());
  }
  return mLines.empty() ? 0 : mLines.back()->y + mLines.back()->textHeight();
}

double TextLines::rowBottom(int row) const {
  for (const auto& line : mLines) {
    const auto& rows = line->layout().lines;
    if (row < static_cast<int>(rows.size())) return line->y + rows[row].y + rows[row].height;
    row -= static_cast<int>(rows.size());
  }
  return rowTop(row);
}

int TextLines::maxScrollRow() const {
  if (mRows == 0) return 0;
  const double bottom = rowBottom(mRows - 1);
  // The smallest first row from which every later row fits.
  int row = 0;
  for (const auto& line : mLines)
    for (const auto& r : line->layout().lines) {
      if (bottom - (line->y + r.y) <= innerHeight() + 0.5) return row;
      ++row;
    }
  return mRows - 1;
}

void TextLines::setScrollRow(int row) {
  mScroll = std::clamp(row, 0, maxScrollRow());
  place();
}

void TextLines::place() {
  mScroll = std::clamp(mScroll, 0, maxScrollRow());
  const double top = rowTop(mScroll);
  double bottom = top;
  int row = 0;
  for (const auto& line : mLines) {
    for (const auto& r : line->layout().lines) {
      const double b = line->y + r.y + r.height;
      // The first row shown always is; later ones only whole.
      if (row == mScroll || (row > mScroll && b - top <= innerHeight() + 0.5)) bottom = b;
      ++row;
    }
  }
  for (const auto& line : mLines)
    line->visible = line->y < bottom && line->y + line->textHeight() > top;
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
