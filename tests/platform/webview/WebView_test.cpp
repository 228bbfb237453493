#include "platform/webview/WebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/display/text/TextField.h"
#include "platform/runtime/Trace.h"
#include "platform/webview/WebAddress.h"

namespace {

using platform::webview::WebAddress;
using platform::webview::WebView;

TEST(WebAddress, OnlyAbsoluteHttpAndHttpsAddressesAreTaken) {
  struct Case {
    const char* text;
    bool taken;
    const char* host;
  };
  const std::vector<Case> cases = {
      {"https://example.com", true, "example.com"},
      {"http://news.example.com/a/b?id=7&x=1#top", true, "news.example.com"},
      {"https://example.com:8443/p", true, "example.com"},
      {"http://localhost/", true, "localhost"},
      {"https://my_host-1.example.org?q", true, "my_host-1.example.org"},
      {"javascript:alert(1)", false, ""},
      {"javascript:alert('http://x')", false, ""},  // an address buried in another scheme
      {"file:///etc/passwd", false, ""},
      {"data:text/html,<b>x</b>", false, ""},
      {"HTTP://EXAMPLE.COM", false, ""},  // the schemes are lower case
      {"ftp://example.com", false, ""},
      {"see http://example.com", false, ""},
      {"http://", false, ""},  // no host
      {"https:///path", false, ""},
      {"http://:80/", false, ""},
      {"http://a..b/", false, ""},
      {"http://example.com:0/", false, ""},
      {"http://example.com:65536/", false, ""},
      {"http://example.com:/", false, ""},
      {"http://user:pass@example.com/", false, ""},
      {"http://example.com/a b", false, ""},  // spaces
      {" http://example.com", false, ""},
      {"http://example.com/\n", false, ""},  // control characters
      {"http://example.com/\x7f", false, ""},
      {"http://example.com\\@evil.org/", false, ""},
      {"http://ex%41mple.com/", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    auto address = WebAddress::parse(c.text);
    EXPECT_EQ(address.has_value(), c.taken) << c.text;
    if (address) {
      EXPECT_EQ(address->host, c.host) << c.text;
    }
  }
  auto full = WebAddress::parse("https://example.com:8443/p?q=1");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->scheme, "https");
  EXPECT_EQ(full->port, 8443);
  EXPECT_EQ(full->rest, "/p?q=1");
}

struct WebViewTest : ::testing::Test {
  WebViewTest() { platform::runtime::setTraceToStderr(false); }
  ~WebViewTest() override { platform::runtime::setTraceToStderr(true); }
  std::shared_ptr<platform::display::Stage> stage =
      std::make_shared<platform::display::Stage>(1280, 720);
  platform::runtime::TraceCapture traces;
};

TEST_F(WebViewTest, ShowsTheAddressAsTextInItsAreaOverTheStage) {
  stage->setViewport({0, 0, 2560, 1440});
  WebView web;
  web.setStage(stage);
  web.setViewPort({34, 196, 2494, 1212});
  EXPECT_FALSE(web.surface());  // nothing to show yet
  const std::string url = "https://example.com/<b>x</b>";
  ASSERT_TRUE(web.loadURL(url));
  auto surface = web.surface();
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->parent(), stage.get());
  EXPECT_EQ(stage->getChildIndex(surface.get()), stage->numChildren() - 1);
  EXPECT_DOUBLE_EQ(surface->x, 17);
  EXPECT_DOUBLE_EQ(surface->y, 98);
  EXPECT_NEAR(surface->width(), 1247, 1e-9);
  auto* text = dynamic_cast<platform::display::TextField*>(surface->getChildAt(1).get());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), url);
  EXPECT_FALSE(text->isHtml());
  EXPECT_EQ(traces.count("webview: showing " + url), 1u);

  web.setViewPort({0, 0, 0, 0});
  EXPECT_FALSE(web.surface());
  web.dispose();
  EXPECT_FALSE(web.loadURL("https://example.com/again"));
  EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(WebViewTest, ARefusedAddressIsOneTraceLineAndNothingShows) {
  WebView web;
  web.setStage(stage);
  web.setViewPort({0, 0, 100, 100});
  ASSERT_TRUE(web.loadURL("https://example.com/"));
  traces.clear();
  EXPECT_FALSE(web.loadURL("javascript:alert('http://x.y')"));
  ASSERT_EQ(traces.lines().size(), 1u);
  EXPECT_NE(traces.lines()[0].find("refused"), std::string::npos);
  // The page shown before stays; a refused text never replaces it.
  EXPECT_EQ(web.location(), "https://example.com/");

  WebView fresh;
  fresh.setStage(stage);
  fresh.setViewPort({0, 0, 100, 100});
  EXPECT_FALSE(fresh.loadURL("file:///etc/passwd"));
  EXPECT_FALSE(fresh.surface());
  EXPECT_EQ(fresh.location(), "");
}

}  // namespace
