#include "client/controller/NoticeLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quorvel::controller::NoticeLink;

TEST(NoticeLink, AWebAddressAnywhereInTheTextMakesItAPageLink) {
  struct Case {
    std::string text;
    bool page;
  };
  const std::vector<Case> cases = {
      {"http://a.b", true},
      {"https://news.example.com/a?b=1&c=2", true},
      {"活动 http://example.com/e", true},       // words before it
      {"javascript:alert('http://x.y')", true},  // the web view refuses it later
      {"http://my_host-1.example", true},
      {"http://localhost", false},  // a bare host without a dot
      {"http://a.", false},
      {"http://.a.b", false},
      {"HTTP://a.b", false},
      {"https:/a.b", false},
      {"httpss://a.b", false},
      {"ftp://a.b", false},
      {"player:42", false},
      {"", false},
      {"http://x http://a.b", true},  // a later address counts
  };
  for (const auto& c : cases) EXPECT_EQ(NoticeLink::containsWebAddress(c.text), c.page) << c.text;
}

}  // namespace
