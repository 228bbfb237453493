#pragma once
// A line or box of text in a text format: plain or in the small markup.
// Without a size the label is as large as its text; with one it keeps it
// (and wraps when wordWrap is on).
#include <memory>
#include <string>

#include "platform/display/text/TextField.h"
#include "platform/ui/Control.h"
#include "platform/ui/RowDrag.h"

namespace platform::ui {

class Label : public Control {
 public:
  Label();

  void setText(const std::string& text) { mField->setText(text); }
  const std::string& text() const { return mField->text(); }
  void setHtmlText(const std::string& html) { mField->setHtmlText(html); }
  const std::string& htmlText() const { return mField->htmlText(); }
  void setFormat(const display::TextFormat& format) { mField->setFormat(format); }
  const display::TextFormat& format() const { return mField->format(); }
  void setWordWrap(bool wrap);
  bool wordWrap() const { return mField->wordWrap(); }

  // Zero on both axes: the size of the text.
  void setSize(double w, double h);
  // Space kept between the text and each edge of the box.
  void setPadding(double padding);
  double padding() const { return mPadding; }
  display::TextField& field() const { return *mField; }

  display::Rect localBounds() const override;
  DisplayObject* hitTest(display::Point local) override;

 protected:
  std::shared_ptr<display::TextField> mField;
  double mWidth = 0, mHeight = 0, mPadding = 0;
};

// Read-only text that scrolls by lines: a touch dragged up or down moves it
// by whole lines; appendHtml keeps the place unless it was at the end.
class TextArea : public Label {
 public:
  TextArea();

  void appendHtml(const std::string& html);
  void setScrollLine(int line);
  int scrollLine() const { return mField->scrollLine(); }
  int maxScrollLine() const { return mField->maxScrollLine(); }
  void scrollToBottom() { setScrollLine(maxScrollLine()); }

 private:
  void onTouch(display::Event& e);
  runtime::Subscription mTouchListener;
  RowDrag mDrag;
};

}  // namespace platform::ui
