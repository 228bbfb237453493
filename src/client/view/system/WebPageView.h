#pragma once
// The web page screen: a platform web view over most of the stage, made at
// each showing for the address set before the opening and gone at each
// hiding. Its frame and close button come from its layout.
#include <memory>
#include <string>

#include "client/view/View.h"
#include "platform/display/Geometry.h"

namespace platform::webview {
class WebView;
}

namespace quorvel::view {

class WebPageView : public View {
 public:
  // The web view's area on the 1280 x 720 stage.
  static constexpr const char* Key = "WebPage";
  static constexpr platform::display::Rect WebArea{17, 98, 1247, 606};

  WebPageView();
  ~WebPageView() override;

  void setWebUrl(const std::string& url) { mWebUrl = url; }
  const std::string& webUrl() const { return mWebUrl; }

  // The web view while the screen shows; null otherwise.
  platform::webview::WebView* webView() const { return mWebView.get(); }

 protected:
  void onViewShow() override;
  void onViewHide() override;

 private:
  std::string mWebUrl;
  std::unique_ptr<platform::webview::WebView> mWebView;
};

}  // namespace quorvel::view
