/*
 * Wraps a text field in a box that is fixed or follows the text, and adds a variant that scrolls
 * by lines. setSize turns the stored size and padding into the field's auto-size mode, position
 * and size, so the wrap and padding setters run it again.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Touch.h"

namespace platform::ui {

using display::AutoSize;

Label::Label() {
  mField = std::make_shared<display::TextField>();
  mField->setAutoSize(AutoSize::Both);
  addChild(mField);
}

void Label::setWordWrap(bool wrap) {
  mField->setWordWrap(wrap);
  // With only a width set, the auto-size mode depends on wrapping, so it is chosen again.
  setSize(mWidth, mHeight);
}

void Label::setSize(double w, double h) {
  mWidth = std::max(0.0, w);
  mHeight = std::max(0.0, h);
  if (mWidth > 0 && mHeight > 0) {
    mField->setAutoSize(AutoSize::None);
  } else if (mWidth > 0) {
    mField->setAutoSize(mField->wordWrap() ? AutoSize::Vertical : AutoSize::None);
  } else if (mHeight > 0) {
    mField->setAutoSize(AutoSize::Horizontal);
  } else {
    mField->setAutoSize(AutoSize::Both);
  }
  // The inner margin: the text keeps that far from every edge of the box.
  mField->setPosition(mPadding, mPadding);
  // A box 100 wide with padding 10 leaves 80 for the field; padding too large for the box gives 0,
  // not a negative size.
  mField->setSize(std::max(0.0, mWidth - 2 * mPadding), std::max(0.0, mHeight - 2 * mPadding));
}

void Label::setPadding(double padding) {
  mPadding = std::max(0.0, padding);
  setSize(mWidth, mHeight);
}

display::Rect Label::localBounds() const {
  return {0, 0, mWidth > 0 ? mWidth : mField->boxWidth() + 2 * mPadding,
          mHeight > 0 ? mHeight : mField->boxHeight() + 2 * mPadding};
}

DisplayObject* Label::hitTest(display::Point local) {
  if (!visible || !takesTouches() || disposed()) return nullptr;
  // Links in the text take their own taps; elsewhere the label is hit.
  if (mField->isHtml()) {
    if (auto* hit = Container::hitTest(local)) return hit;
  }
  return localBounds().contains(local.x, local.y) ? this : nullptr;
}

TextArea::TextArea() {
  mField->setWordWrap(true);
  mTouchListener =
      addEventListener(display::EVENT_TOUCH, [this](display::Event& e) { onTouch(e); });
}

void TextArea::appendHtml(const std::string& html) {
  // Read before appending, because the new text can raise maxScrollLine.
  const bool atEnd = mField->scrollLine() >= mField->maxScrollLine();
  mField->appendHtml(html);
  if (atEnd) scrollToBottom();
}

void TextArea::setScrollLine(int line) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  mField->setScrollLine(std::clamp(line, 0, std::max(0, mField->maxScrollLine())));
}

void TextArea::onTouch(display::Event& e) {
  const int lines = mField->numLines();
  // The average height of a line: 300 over 10 lines makes 30 per step of the drag.
  const double lineHeight = lines == 0 ? 0 : std::max(1.0, mField->textHeight() / lines);
  if (auto line = mDrag.follow(e, *this, scrollLine(), lineHeight)) setScrollLine(*line);
}

}  // namespace platform::ui
