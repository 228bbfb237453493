#pragma once
// A box of text: plain or in the small markup of HtmlText.h, in one format
// or several, laid out once per change and drawn as glyph quads from the
// shared glyph pages. A plain-text setter never reads markup.
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/filters/FilterCache.h"
#include "platform/display/text/StyledText.h"
#include "platform/display/text/TextFormat.h"
#include "platform/display/text/TextLayout.h"
#include "platform/runtime/Subscription.h"

namespace platform::display {

class GlyphCache;

// Dispatched (bubbling) when a link "event:<rest>" of the text is tapped; the
// event's data is the rest, a std::string.
inline constexpr const char* EVENT_LINK = "link";

enum class AutoSize {
  None,        // the box keeps its size
  Horizontal,  // the box is as wide as the text (no wrapping)
  Vertical,    // the box is as tall as the text
  Both,
};

class TextField : public DisplayObject {
 public:
  TextField(double width = 0, double height = 0, std::string text = {}, TextFormat format = {},
            std::shared_ptr<GlyphCache> glyphs = nullptr);
  ~TextField() override;

  // Plain text: shown exactly as written, markup included.
  void setText(std::string text);
  const std::string& text() const { return mText; }
  // UTF-16 code units of the plain text.
  size_t length() const;

  // Markup: replaces the text; appendHtml adds to it and keeps the scroll
  // position. The same markup again changes nothing; markup that adds lines
  // after the text, or leaves out its first lines, lays out only the lines
  // added.
  void setHtmlText(std::string html);
  void appendHtml(const std::string& html);
  const std::string& htmlText() const { return mHtml; }
  bool isHtml() const { return mIsHtml; }

  void setFormat(const TextFormat& format);
  const TextFormat& format() const { return mFormat; }

  void setSize(double width, double height);
  double boxWidth() const;
  double boxHeight() const;
  void setWordWrap(bool wrap);
  bool wordWrap() const { return mWordWrap; }
  void setAutoSize(AutoSize mode);
  AutoSize autoSize() const { return mAutoSize; }

  // Read-only scrolling: the first line shown (0 = top); lines above it and
  // lines that do not fit below are not drawn.
  void setScrollLine(int line) { mScrollLine = line; }
  int scrollLine() const;
  int maxScrollLine() const;
  int numLines() const { return static_cast<int>(layout().lines.size()); }

  double textWidth() const { return layout().textWidth; }
  double textHeight() const { return layout().textHeight; }
  const TextLayout& layout() const;
  // Layouts computed so far (for tests: one per change, none per frame).
  size_t layoutCount() const { return mLayouts; }
  // Bytes of text those layouts took, all added up (for tests: the work a change costs).
  size_t laidOutBytes() const { return mLaidOutBytes; }

  Rect localBounds() const override;
  void render(RenderSink& sink, const RenderState& parentState) override;

 private:
  void changed() {
    mDirty = true;
    mPending.clear();
  }
  static void appendRuns(StyledText& to, StyledText runs);
  // Reads the markup afresh, in place of the text.
  void replaceHtml(const std::string& html);
  // Takes the first lines out when the markup is the present one without
  // them (see setHtmlText); false when it is not.
  bool dropLeadingLines(const std::string& html);
  void onTouch(Event& e);
  // Where the layout's space sits in the box, scrolled to the first line shown.
  double verticalOffset(int first) const;
  const LinkArea* linkAt(Point local) const;
  int computeMaxScroll() const;
  // Calls fn(glyph, rect in the field) for each glyph shown, scrolled and aligned.
  template <typename Fn>
  void forEachVisibleGlyph(Fn&& fn) const;
  // For filters that need the text as pixels: composed once per change.
  void drawThroughFilter(RenderSink& sink, const RenderState& state);

  std::shared_ptr<GlyphCache> mGlyphs;
  std::string mText, mHtml;
  bool mIsHtml = false;
  StyledText mRuns;
  // Runs appended after those laid out, to be laid out after them.
  mutable StyledText mPending;
  bool mRunsAsHtml = true;  // mRuns are what mHtml reads as, all of it at once
  bool mHtmlClosed = true;  // mHtml ends with every tag closed
  TextFormat mFormat;
  double mWidth, mHeight;
  bool mWordWrap = false;
  AutoSize mAutoSize = AutoSize::None;
  int mScrollLine = 0;
  mutable TextLayout mLayout;
  mutable bool mDirty = true;
  mutable size_t mLayouts = 0;
  mutable size_t mLaidOutBytes = 0;
  mutable int mMaxScroll = 0;
  std::shared_ptr<Texture> mPicture;
  Point mPictureOrigin;
  size_t mPictureLayout = 0;
  int mPictureScroll = 0;
  FilterCache mFilterCache;
  std::string mPressedLink;
  runtime::Subscription mTouchListener;
};

}  // namespace platform::display
