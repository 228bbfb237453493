/*
 * Shows the last accepted address as text on a panel laid over a stage. Stage, area and address
 * may arrive in any order: each setter stores its value and calls refresh, which builds or updates
 * the panel once all three are there and takes it down otherwise. After dispose the setters do
 * nothing.
 */
#include "platform/webview/WebView.h"

#include <algorithm>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/text/TextField.h"
#include "platform/runtime/Trace.h"
#include "platform/webview/WebAddress.h"

namespace platform::webview {
namespace {

constexpr size_t kTracedBytes = 120;
constexpr double kTextMargin = 10;

// A refused text as a trace can show it: printable ASCII only, cut short.
std::string printable(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size() && out.size() < kTracedBytes; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  }
  if (text.size() > kTracedBytes) out += "...";
  return out;
}

}  // namespace

WebView::WebView() = default;

WebView::~WebView() { removeSurface(); }

void WebView::setStage(const std::shared_ptr<display::Stage>& stage) {
  if (mDisposed) return;
  // Done before the stage changes, so the old stage does not keep the panel; refresh builds a new
  // one.
  removeSurface();
  mStage = stage;
  refresh();
}

void WebView::setViewPort(const display::Rect& pixels) {
  if (mDisposed) return;
  mViewPort = pixels;
  refresh();
}

bool WebView::loadURL(const std::string& url) {
  if (mDisposed) return false;
  // A refusal leaves mLocation alone, so a page taken earlier stays on show.
  if (!WebAddress::parse(url)) {
    runtime::trace("webview: refused \"" + printable(url) + "\": not an http or https address");
    return false;
  }
  mLocation = url;
  runtime::trace("webview: showing " + url);
  refresh();
  return true;
}

void WebView::dispose() {
  removeSurface();
  mDisposed = true;
}

std::shared_ptr<display::Sprite> WebView::surface() const { return mSurface; }

void WebView::removeSurface() {
  if (mSurface) mSurface->removeFromParent();
  mSurface.reset();
  mBackground.reset();
  mAddress.reset();
}

void WebView::refresh() {
  // The stage is held weakly: once it is gone, lock gives null and the panel is dropped.
  auto stage = mStage.lock();
  if (!stage || mViewPort.empty() || mLocation.empty()) {
    removeSurface();
    return;
  }
  // The area is in window pixels; the surface lives in stage units.
  const display::Rect area = stage->stageToWindow().inverted().transformRect(mViewPort);
  if (!mSurface) {
    mSurface = std::make_shared<display::Sprite>();
    mBackground = std::make_shared<display::Quad>(1, 1, 0xf4f4f4);
    mAddress = std::make_shared<display::TextField>();
    display::TextFormat format;
    format.size = 20;
    format.color = 0x202020;
    mAddress->setFormat(format);
    mAddress->setWordWrap(true);
    // Background first, so that the text lies over it.
    mSurface->addChild(mBackground);
    mSurface->addChild(mAddress);
  }
  mSurface->x = area.x;
  mSurface->y = area.y;
  mBackground->setSize(area.width, area.height);
  mAddress->x = mAddress->y = kTextMargin;
  // A narrow area must not give a negative size: width 15 gives 15 - 20 = -5, taken as 0.
  mAddress->setSize(std::max(0.0, area.width - 2 * kTextMargin),
                    std::max(0.0, area.height - 2 * kTextMargin));
  mAddress->setText(mLocation);  // plain text: the address is never read as markup
  stage->addChild(mSurface);     // on top of everything the stage shows
}

}  // namespace platform::webview
