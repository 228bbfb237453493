/*
 * Holds the text as styled runs and lays them out only when something asks. Setters change the
 * runs and either mark the layout stale or queue the added runs; layout() then does the work, and
 * box size, scrolling, drawing and link lookup all go through it. Markup can grow at its end or
 * lose its first lines without laying out the rest again, provided the cut falls on a line break.
 * Drawing sends one quad per visible glyph, or one filtered picture of the text when a filter
 * cannot work on colours alone.
 */
#include "platform/display/text/TextField.h"

#include <algorithm>

#include "platform/display/RenderSink.h"
#include "platform/display/Touch.h"
#include "platform/display/filters/Filter.h"
#include "platform/display/text/GlyphCache.h"
#include "platform/display/text/HtmlText.h"
#include "platform/display/text/TextPicture.h"
#include "platform/display/text/Utf.h"

namespace platform::display {
namespace {
constexpr std::string_view kEventScheme = "event:";
}

TextField::TextField(double width, double height, std::string text, TextFormat format,
                     std::shared_ptr<GlyphCache> glyphs)
    : mGlyphs(glyphs ? std::move(glyphs) : GlyphCache::shared()),
      mFormat(format),
      mWidth(width),
      mHeight(height) {
  setText(std::move(text));
  mTouchListener = addEventListener(EVENT_TOUCH, [this](Event& e) { onTouch(e); });
}

TextField::~TextField() = default;

void TextField::setText(std::string text) {
  // The test for runs lets the constructor's call through even with empty text, so that the first
  // run is made. Leaving markup always goes on, since its runs may carry other formats than the
  // plain text has.
  if (!mIsHtml && text == mText && !mRuns.empty()) return;  // a label written every frame
  mText = std::move(text);
  mHtml.clear();
  mIsHtml = false;
  mRuns.assign(1, TextRun{mText, mFormat, {}});
  changed();
}

size_t TextField::length() const { return utf16Length(mText); }

void TextField::setHtmlText(std::string html) {
  if (mIsHtml && html == mHtml) return;
  // Tried before a full reread, for a log that sheds its oldest lines. When it returns false it
  // has changed nothing.
  if (mIsHtml && dropLeadingLines(html)) return;
  replaceHtml(html);
}

// Clears mHtml before it reads html, so the argument must not be mHtml itself. Marking the layout
// stale first makes appendHtml leave the whole to be laid out, not queue it.
void TextField::replaceHtml(const std::string& html) {
  mHtml.clear();
  mRuns.clear();
  mText.clear();
  mScrollLine = 0;
  mRunsAsHtml = true;
  mHtmlClosed = true;
  changed();
  appendHtml(html);
}

void TextField::appendHtml(const std::string& html) {
  // Plain text is replaced, not added to.
  if (!mIsHtml) {
    mRuns.clear();
    mText.clear();
    mIsHtml = true;
    mRunsAsHtml = true;
    mHtmlClosed = true;
    changed();
  }
  // Parsed from the field's own format, not from a tag that earlier markup left open. The runs may
  // then differ from a reading of the whole, which mRunsAsHtml records; the old mHtmlClosed must
  // be tested before the new value is stored.
  StyledText added;
  const bool closed = parseHtml(html, mFormat, added);
  // Markup after a tag left open reads otherwise than the whole would.
  if (!mHtmlClosed) mRunsAsHtml = false;
  mHtmlClosed = closed;
  mHtml += html;
  if (added.empty()) return;
  // Laid out after what is laid out when that ends with a line break (see
  // TextLayout::append); the rest is laid out whole.
  const bool afterBreak =
      mText.empty() ||
      (mText.back() == '\n' || (mText.back() == '\r' && !added.front().text.starts_with('\n')));
  // Runs may also join a queue that is not yet laid out, whatever its last character, because the
  // queue is laid out in one piece. After "a\n" is laid out, "b" and then "c" queue up as "bc". A
  // stale layout needs no queue: mRuns holds everything.
  if (!mDirty && (afterBreak || !mPending.empty()))
    appendRuns(mPending, added);
  else
    changed();
  for (const auto& r : added) mText += r.text;
  // Moves the runs away, so it comes after the uses of added above.
  appendRuns(mRuns, std::move(added));
}

// Joins equal neighbours at the seam, as parseHtml does, so that runs built by appending match
// those of the whole markup. dropLeadingLines compares run by run and relies on this.
void TextField::appendRuns(StyledText& to, StyledText runs) {
  size_t i = 0;
  if (!to.empty() && !runs.empty() && to.back().format == runs.front().format &&
      to.back().href == runs.front().href) {
    to.back().text += runs.front().text;
    i = 1;
  }
  for (; i < runs.size(); ++i) to.push_back(std::move(runs[i]));
}

// With "a<br>b<br>c" present and "b<br>c" given, the removed part "a<br>" reads as "a\n"; the run
// "a\nb\nc" begins with that and becomes "b\nc".
bool TextField::dropLeadingLines(const std::string& html) {
  if (!mRunsAsHtml || html.size() >= mHtml.size() ||
      std::string_view(mHtml).substr(mHtml.size() - html.size()) != html)
    return false;
  const std::string_view removed(mHtml.data(), mHtml.size() - html.size());
  StyledText gone;
  // The removed part must close its tags, or the rest would read differently without it.
  if (!parseHtml(removed, mFormat, gone) || gone.empty() || gone.size() > mRuns.size())
    return false;
  // The removed markup is whole lines, and the runs begin with them.
  const std::string& last = gone.back().text;
  if (last.empty() || (last.back() != '\n' && last.back() != '\r')) return false;
  // Runs before the last must match whole. The last need only be a prefix, since text after the
  // cut in the same format shares its run.
  const size_t k = gone.size() - 1;
  for (size_t i = 0; i < k; ++i)
    if (mRuns[i].text != gone[i].text || !(mRuns[i].format == gone[i].format) ||
        mRuns[i].href != gone[i].href)
      return false;
  if (!(mRuns[k].format == gone[k].format) || mRuns[k].href != gone[k].href ||
      !mRuns[k].text.starts_with(last))
    return false;
  // Two counts of the same text: mText is cut by bytes, the layout by code points. "é\n" is three
  // bytes but two code points.
  size_t bytes = 0, codePoints = 0;
  for (const auto& r : gone) {
    bytes += r.text.size();
    codePoints += decodeUtf8(r.text).size();
  }
  // Cutting between the two would leave a line feed in front that reads as a break of its own.
  if (last.back() == '\r' && bytes < mText.size() && mText[bytes] == '\n') return false;  // CR LF

  mHtml.erase(0, removed.size());
  mText.erase(0, bytes);
  if (mRuns[k].text.size() == last.size()) {
    mRuns.erase(mRuns.begin(), mRuns.begin() + static_cast<std::ptrdiff_t>(k + 1));
  } else {
    mRuns[k].text.erase(0, last.size());
    mRuns.erase(mRuns.begin(), mRuns.begin() + static_cast<std::ptrdiff_t>(k));
  }
  mScrollLine = 0;
  // The layout can be cut only if it is current and covers all that goes; lines reaching into the
  // queued runs call for a full layout.
  if (!mDirty && codePoints <= mLayout.length) {
    mLayout.dropFront(codePoints);
    mMaxScroll = computeMaxScroll();
  } else {
    changed();
  }
  return true;
}

void TextField::setFormat(const TextFormat& format) {
  if (format == mFormat) return;
  mFormat = format;
  if (mIsHtml) {
    // A copy, because replaceHtml clears mHtml before reading. It also resets the scroll line,
    // which is put back afterwards.
    const std::string html = mHtml;
    int scroll = mScrollLine;
    replaceHtml(html);
    mScrollLine = scroll;
  } else {
    mRuns.assign(1, TextRun{mText, mFormat, {}});
    changed();
  }
}

void TextField::setSize(double width, double height) {
  if (width == mWidth && height == mHeight) return;
  mWidth = width;
  mHeight = height;
  // The height matters too: the last scroll line is worked out only along with the layout.
  changed();
}

void TextField::setWordWrap(bool wrap) {
  if (wrap == mWordWrap) return;
  mWordWrap = wrap;
  changed();
}

void TextField::setAutoSize(AutoSize mode) {
  if (mode == mAutoSize) return;
  mAutoSize = mode;
  changed();
}

const TextLayout& TextField::layout() const {
  // A box as wide as its text gives no width to wrap at, so wrapping is off in these modes.
  const bool horizontal = mAutoSize == AutoSize::Horizontal || mAutoSize == AutoSize::Both;
  // A glyph page let go takes the glyphs laid out on it: they are made again.
  if (mDirty || !mGlyphs->keep(mLayout.pages)) {
    // mRuns already contains the queued runs, so the queue is dropped. The flags must be settled
    // before computeMaxScroll: with a vertical auto size it asks boxHeight, which calls layout()
    // again and has to find it done.
    mLayout = TextLayout::compute(mRuns, *mGlyphs, mWordWrap && !horizontal, mWidth);
    mDirty = false;
    mPending.clear();
    ++mLayouts;
    for (const auto& run : mRuns) mLaidOutBytes += run.text.size();
    mMaxScroll = computeMaxScroll();
  } else if (!mPending.empty()) {
    mLayout.append(TextLayout::compute(mPending, *mGlyphs, mWordWrap && !horizontal, mWidth));
    ++mLayouts;
    for (const auto& run : mPending) mLaidOutBytes += run.text.size();
    mPending.clear();
    mMaxScroll = computeMaxScroll();
  }
  return mLayout;
}

double TextField::boxWidth() const {
  const bool horizontal = mAutoSize == AutoSize::Horizontal || mAutoSize == AutoSize::Both;
  return horizontal ? layout().textWidth : mWidth;
}

double TextField::boxHeight() const {
  const bool vertical = mAutoSize == AutoSize::Vertical || mAutoSize == AutoSize::Both;
  return vertical ? layout().textHeight : mHeight;
}

Rect TextField::localBounds() const { return {0, 0, boxWidth(), boxHeight()}; }

int TextField::maxScrollLine() const {
  (void)layout();
  return mMaxScroll;
}

int TextField::computeMaxScroll() const {
  const TextLayout& l = mLayout;
  if (l.lines.empty()) return 0;
  const double h = boxHeight();
  // The smallest first line from which every later line fits.
  const double bottom = l.lines.back().y + l.lines.back().height;
  for (size_t s = 0; s < l.lines.size(); ++s)
    if (bottom - l.lines[s].y <= h + 0.5) return static_cast<int>(s);
  return static_cast<int>(l.lines.size()) - 1;
}

// mScrollLine is stored unchecked and limited only here, so a very large value keeps showing the
// end as lines are added.
int TextField::scrollLine() const { return std::clamp(mScrollLine, 0, maxScrollLine()); }

// What to add to a layout y to get a y in the box. Text 40 high in a box of 100 moves down 30 for
// Middle and 60 for Bottom; text that fills or overflows the box starts at its top. first must be
// a valid line unless there are none, as scrollLine() ensures.
double TextField::verticalOffset(int first) const {
  const TextLayout& l = layout();
  double top = l.lines.empty() ? 0 : l.lines[first].y;
  const double free = boxHeight() - (l.textHeight - top);
  if (free > 0) {
    if (mFormat.verticalAlign == VAlign::Middle) return free / 2 - top;
    if (mFormat.verticalAlign == VAlign::Bottom) return free - top;
  }
  return -top;
}

template <typename Fn>
void TextField::forEachVisibleGlyph(Fn&& fn) const {
  const TextLayout& l = layout();
  const double w = boxWidth(), h = boxHeight();
  // A box as tall as its text has no bottom to cut at.
  const bool clipBottom = !(mAutoSize == AutoSize::Vertical || mAutoSize == AutoSize::Both);
  const size_t first = static_cast<size_t>(scrollLine());
  const double dy = verticalOffset(static_cast<int>(first));
  for (size_t li = first; li < l.lines.size(); ++li) {
    const LayoutLine& line = l.lines[li];
    // Lines that do not fit below are left out; the first line always shows.
    if (clipBottom && li > first && line.y + dy + line.height > h + 0.5) break;
    const double dx = l.alignOffset(line, w);
    for (size_t q = line.firstQuad; q < line.endQuad; ++q) {
      const GlyphQuad& g = l.quads[q];
      fn(g, Rect{g.rect.x + dx, g.rect.y + line.y + dy, g.rect.width, g.rect.height});
    }
  }
}

void TextField::render(RenderSink& sink, const RenderState& parentState) {
  if (!visible || alpha <= 0 || disposed()) return;
  if (layout().quads.empty()) return;
  RenderState s = stateUnder(parentState);
  if (s.filter) {
    uint32_t probe = 0;
    double probeAlpha = 1;
    // False means that the filter cannot be expressed as a change of colour and alpha, so it needs
    // the text as pixels.
    if (!s.filter->filterColor(probe, probeAlpha)) {
      drawThroughFilter(sink, s);
      return;
    }
  }
  if (mPicture) {  // the filter is gone: so is its picture
    mPicture.reset();
    mFilterCache.clear();
  }
  const double alpha = s.alpha;
  forEachVisibleGlyph([&](const GlyphQuad& g, const Rect& r) {
    uint32_t rgb = g.color;
    if (s.filter) {
      // Glyphs are white ink tinted by their colour: the filter acts on the tint.
      s.alpha = alpha;
      s.filter->filterColor(rgb, s.alpha);
    }
    sink.drawQuad(s, r, rgb, g.texture);
  });
}

void TextField::drawThroughFilter(RenderSink& sink, const RenderState& s) {
  const int first = scrollLine();
  if (!mPicture || mPictureLayout != mLayouts || mPictureScroll != first) {
    std::vector<PlacedGlyph> glyphs;
    // The list points at quads inside the layout, so it is used at once and not kept.
    forEachVisibleGlyph([&](const GlyphQuad& g, const Rect& r) { glyphs.push_back({&g, r}); });
    mPicture = composeTextPicture(glyphs, mPictureOrigin);
    mPictureLayout = mLayouts;
    mPictureScroll = first;
  }
  if (!mPicture) return;
  if (const BakedImage* b = mFilterCache.get(*s.filter, *mPicture)) {
    const Rect& br = b->texture->region();
    // The white tint leaves the picture's own colours as they are.
    sink.drawQuad(
        s, {mPictureOrigin.x + b->offsetX, mPictureOrigin.y + b->offsetY, br.width, br.height},
        0xffffff, b->texture.get());
  }
}

// The result points into the layout and is good only until that is next changed.
const LinkArea* TextField::linkAt(Point p) const {
  const TextLayout& l = layout();
  const size_t first = static_cast<size_t>(scrollLine());
  const double dy = verticalOffset(static_cast<int>(first));
  for (const auto& link : l.links) {
    if (link.line < first) continue;
    Rect r = link.rect;
    // Only the line's alignment and the scroll are added: unlike a glyph's rect, a link's rect
    // already includes the y of its line.
    r.x += l.alignOffset(l.lines[link.line], boxWidth());
    r.y += dy;
    if (r.contains(p.x, p.y)) return &link;
  }
  return nullptr;
}

void TextField::onTouch(Event& e) {
  auto* te = dynamic_cast<TouchEvent*>(&e);
  if (!te || layout().links.empty()) return;
  const Touch* t = te->getTouch(this);
  if (!t) return;
  const LinkArea* link = linkAt(t->getLocation(*this));
  if (t->phase == TouchPhase::Began) {
    mPressedLink = link ? link->href : std::string();
    return;
  }
  // Other phases leave the pressed link alone, so a finger may wander off and come back.
  if (t->phase != TouchPhase::Ended) return;
  std::string pressed = std::move(mPressedLink);
  mPressedLink.clear();
  // A tap: the touch began and ended on the same link.
  if (!link || link->href != pressed || !pressed.starts_with(kEventScheme)) return;
  Event linkEvent(EVENT_LINK, true, std::string(pressed.substr(kEventScheme.size())));
  dispatchBubbling(linkEvent);
}

}  // namespace platform::display
