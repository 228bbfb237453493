/*
 * Checks the notice board and the web page it leads to, on the system screens' fixture. A notice
 * is loaded from XML, entering the game decides whether the board opens by comparing its version
 * and open type with what was stored, and a touched link in the board's text hands its address to
 * the web page. The page in turn decides whether its web view loads that address. Openings and
 * closings run on the fixture's clock, so each needs an advance before its result can be checked.
 */
#include <gtest/gtest.h>

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "client/model/SystemModel.h"
#include "client/view/system/GongGaoView.h"
#include "client/view/system/SystemScreensFixture.h"
#include "client/view/system/WebPageView.h"
#include "platform/display/Stage.h"
#include "platform/display/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/webview/WebView.h"

namespace system_screens_test {
namespace {

using quorvel::view::GongGaoView;
using quorvel::view::WebPageView;

class NoticeBoardTest : public SystemScreensFixture {
 protected:
  // Builds a notice element with the version and one default child that holds the open type and
  // the text. The text goes in as character data, so markup inside it reaches the board as a
  // string and not as child elements. The document is local, so the node passed on is valid just
  // for the duration of the call.
  void loadNotice(const std::string& version, const std::string& openType,
                  const std::string& text) {
    pugi::xml_document doc;
    auto root = doc.append_child("notice");
    root.append_attribute("version") = version.c_str();
    auto child = root.append_child("default");
    child.append_attribute("opentype") = openType.c_str();
    child.append_child(pugi::node_pcdata).set_value(text.c_str());
    system->loadNoticeFromXML(root, nullptr);
  }
  std::shared_ptr<GongGaoView> board() { return view<GongGaoView>("GongGao"); }
};

TEST_F(NoticeBoardTest, TheBoardOpensWithTheNoticeWhenItIsNewOrOpensEveryTime) {
  struct Case {
    std::optional<std::string> storedVersion;
    const char* version;
    const char* openType;
    bool opens;
  };
  // An unseen or changed version opens the board whatever the type, as with stored 3 against 4.
  // For an equal version the type decides: "once" keeps it shut, "every" opens it again.
  const std::vector<Case> cases = {
      {std::nullopt, "2", "once", true},
      {"3", "3", "once", false},
      {"3", "3", "every", true},
      {"3", "4", "once", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version + std::string(" ") + c.openType);
    system->saveLocalInfo("noticeVersion", c.storedVersion);
    loadNotice(c.version, c.openType, "<b>新</b>");
    // Every case must enter from the same state, as the loop enters the game several times within
    // one session.
    systemModel->setHasEnterGame(false);
    system->enterGame();
    advance(1000);
    EXPECT_EQ(views.isViewInStage("GongGao"), c.opens);
    if (!c.opens) continue;
    EXPECT_EQ(board()->notice(), "<b>新</b>");
    EXPECT_EQ(board()->textArea()->text(), "新");
    EXPECT_TRUE(board()->isOpen());
    // Showing the notice stores its version, which is what keeps a "once" notice shut at the next
    // entry.
    EXPECT_EQ(store->getItem("noticeVersion"), std::string(c.version));
    tap(*board()->mBtn_TuiChu);
    advance(1000);
    EXPECT_FALSE(views.isViewInStage("GongGao"));
  }
}

TEST_F(NoticeBoardTest, LinksWithAWebAddressOpenTheWebPageWhichShowsOnlyWebAddresses) {
  struct Case {
    std::string link;
    bool pageOpens;
    bool shown;  // by the web view
  };
  // Two separate tests apply. The page opens when a web address appears anywhere in the link, but
  // the web view loads it when the link is itself such an address. So text or a script around an
  // address opens a page that stays empty, and a file link opens nothing.
  const std::vector<Case> cases = {
      {"http://news.example.com/a/b?id=7&x=1", true, true},
      {"https://example.com", true, true},
      {"http://localhost", false, false},  // a bare host without a dot
      {"活动详情 http://example.com/e", true, false},
      {"javascript:alert('http://x.y')", true, false},
      {"file:///etc/passwd", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    system->showNoticeBoard("<a href=\"event:" + c.link + "\">详情</a>");
    advance(1000);
    auto text = board()->textArea();
    ASSERT_EQ(text->field().layout().links.size(), 1u);
    const auto r = text->field().layout().links[0].rect;
    // The link's rectangle is in the text field's own coordinates, while touches are given in the
    // stage's, so its centre is converted first.
    const auto p = text->field().localToGlobal({r.x + r.width / 2, r.y + r.height / 2});
    stage().processTouch(1, platform::display::TouchPhase::Began, p.x, p.y, 0);
    stage().processTouch(1, platform::display::TouchPhase::Ended, p.x, p.y, 10);
    advance(1000);
    EXPECT_EQ(views.isViewInStage("WebPage"), c.pageOpens);
    auto page = view<WebPageView>("WebPage");
    if (c.pageOpens) {
      EXPECT_EQ(page->webUrl(), c.link);
      ASSERT_TRUE(page->webView());
      EXPECT_EQ(page->webView()->surface() != nullptr, c.shown);
      EXPECT_EQ(page->webView()->location(), c.shown ? c.link : "");
      views.closeView("WebPage");
      advance(1000);
      // The page gives up its web view on closing, so the next case starts with a new one.
      EXPECT_FALSE(page->webView());
    }
    views.closeView("GongGao");
    advance(1000);
  }
}

TEST_F(NoticeBoardTest, TheWebViewCoversItsAreaInDevicePixelsUntilThePageHides) {
  stage().setViewport({100, 50, 640, 360});  // half size, centred with offsets
  // The page is fetched and given its address before it opens, so the address is already there
  // when the web view is made.
  auto page = view<WebPageView>("WebPage");
  page->setWebUrl("https://example.com/help");
  views.openView("WebPage");
  advance(1000);
  ASSERT_TRUE(page->webView());
  const auto& vp = page->webView()->viewPort();
  // At half scale the area at 17, 98 of 1247 by 606 becomes 108.5, 99 of 623.5 by 303; the
  // viewport's offset is added to the position and not to the size.
  EXPECT_DOUBLE_EQ(vp.x, 100 + 17 * 0.5);
  EXPECT_DOUBLE_EQ(vp.y, 50 + 98 * 0.5);
  EXPECT_DOUBLE_EQ(vp.width, 1247 * 0.5);
  EXPECT_DOUBLE_EQ(vp.height, 606 * 0.5);
  // Taken before closing, because the page no longer has a web view to ask when the parent is
  // checked at the end.
  auto surface = page->webView()->surface();
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->parent(), &stage());
  // Over the game in stage units: the logical area.
  EXPECT_DOUBLE_EQ(surface->x, 17);
  EXPECT_DOUBLE_EQ(surface->y, 98);
  views.closeView("WebPage");
  advance(1000);
  EXPECT_FALSE(surface->parent());
}

}  // namespace
}  // namespace system_screens_test
