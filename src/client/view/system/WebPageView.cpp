/*
 * Converts a fixed stage rectangle to window pixels and lays a web view there at each showing,
 * then takes it down at hiding. The address is read only at that moment, so a new one set while
 * the page is open waits for the next showing.
 */
#include "client/view/system/WebPageView.h"

#include "client/Constants.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Stage.h"
#include "platform/webview/WebView.h"

namespace quorvel::view {

WebPageView::WebPageView() : View(Key) {
  mLayer = Constants::LayerTop;
  mTransitionIn = TRANSITION_NONE;
  mTransitionOut = TRANSITION_NONE;
  mBatchCloseFlags = 0;
}

// Defined here because unique_ptr needs the complete WebView type to delete it, and the header
// only declares that class.
WebPageView::~WebPageView() = default;

void WebPageView::onViewShow() {
  auto* display = platform::display::DisplayFramework::current();
  if (!display) return;
  const auto& stage = display->stagePtr();
  // The stage's area in device pixels: its viewport's scale and centring offsets.
  const platform::display::Rect pixels =
      stage->stageToWindow().transformRect(platform::display::Rect(WebArea));
  mWebView = std::make_unique<platform::webview::WebView>();
  mWebView->setStage(stage);
  mWebView->setViewPort(pixels);
  mWebView->loadURL(mWebUrl);
}

void WebPageView::onViewHide() {
  if (!mWebView) return;
  mWebView->setViewPort({0, 0, 0, 0});
  mWebView->dispose();
  mWebView.reset();
}

}  // namespace quorvel::view
