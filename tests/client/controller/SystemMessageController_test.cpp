#include "client/controller/SystemMessageController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "client/controller/ControllerManager.h"
#include "client/controller/FakeMessageSource.h"
#include "client/controller/MainViewsController.h"
#include "client/utils/DataTable.h"
#include "client/view/chat/ChatTestSupport.h"
#include "client/view/chat/XiTongGongGaoView.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Label.h"
#include "support/TestContext.h"

namespace quorvel {
using controller::SystemMessageController;

namespace {

const char* kTables =
    "<systemMessage>\r\n"
    "[id:int,format:String,position]\r\n"
    "{1;#name#攻占了#city#！;[2,3]}\r\n"
    "{2;#name#与#name#的盟友#ally#结盟;[2]}\r\n"
    "{3;#name#失去#loss#兵力;[3]}\r\n"
    "{4;无处可去;[]}\r\n"
    "{5;<font color='#ffcc66'>#name#</font>;[2]}\r\n"
    "<city>\r\n"
    "[id:int,name:String]\r\n"
    "{12;许昌}\r\n";

struct Params {
  std::vector<std::pair<std::string, int32_t>> ints;
  std::vector<std::pair<std::string, std::string>> texts;
  std::vector<std::pair<std::string, int64_t>> int64s;
};

std::shared_ptr<xp::data::SystemMessage> message(int id, const Params& p) {
  auto m = std::make_shared<xp::data::SystemMessage>();
  m->set_id(id);
  for (const auto& [n, v] : p.ints) m->add_intnames(n), m->add_intparams(v);
  for (const auto& [n, v] : p.texts) m->add_strnames(n), m->add_strparams(v);
  for (const auto& [n, v] : p.int64s) m->add_int64names(n), m->add_int64params(v);
  return m;
}

class SystemMessageTest : public chat_test::ChatScreenFixture {
 protected:
  SystemMessageTest() {
    context.ctx.tablesPtr = &tables;
    context.ctx.screensPtr = &views;
    context.ctx.controllersPtr = &controllers;
    controller = context.make<SystemMessageController>();
    controller->setMessageSource(&source);
    controller->reset();
  }
  void receive(std::shared_ptr<xp::data::SystemMessage> m) {
    source.deliver("xp.data.SystemMessage", std::move(m));
  }
  std::shared_ptr<view::XiTongGongGaoView> openMarquee() {
    auto v = std::dynamic_pointer_cast<view::XiTongGongGaoView>(views.openView("XiTongGongGao"));
    wait(200);
    return v;
  }

  // The newest notice of the main screen's message list.
  std::string lastPosted() {
    const auto& kept = controllers.mainViewController()->messages();
    return kept.empty() ? std::string() : kept.back();
  }

  utils::DataTable tables{kTables};
  testing::TestContext context;
  controller::ControllerManager controllers{
      &context.ctx,
      controller::ControllerRegistry{
          {"MainViews",
           controller::controllerFactory<controller::MainViewsController>("MainViews")}}};
  testing::FakeMessageSource source;
  std::shared_ptr<SystemMessageController> controller;
};

TEST_F(SystemMessageTest, TemplatesAreFilledInOnePassWithEscapedValues) {
  struct Case {
    const char* what;
    int id;
    Params params;
    std::optional<std::string> text;
  };
  const std::vector<Case> cases = {
      {"a text and the city by name",
       1,
       {{{"city", 12}}, {{"name", "曹操"}}, {}},
       "曹操攻占了许昌！"},
      {"a city without a record shows its number",
       1,
       {{{"city", 99}}, {{"name", "曹操"}}, {}},
       "曹操攻占了99！"},
      {"a place given twice is filled twice",
       2,
       {{}, {{"name", "刘备"}, {"ally", "关羽"}}, {}},
       "刘备与刘备的盟友关羽结盟"},
      {"a value that looks like a place stays as it is",
       2,
       {{}, {{"name", "#ally#{1}"}, {"ally", "张飞"}}, {}},
       "#ally#{1}与#ally#{1}的盟友张飞结盟"},
      {"a place without a value and a value without a place",
       1,
       {{{"level", 3}}, {{"name", "孙权"}}, {}},
       "孙权攻占了#city#！"},
      {"a negative 64-bit number", 3, {{}, {{"name", "董卓"}}, {{"loss", -5}}}, "董卓失去-5兵力"},
      {"markup and entities in a value are text",
       5,
       {{}, {{"name", "<b>A&amp;'\"</b>"}}, {}},
       "<font color='#ffcc66'>&lt;b&gt;A&amp;amp;&apos;&quot;&lt;/b&gt;</font>"},
      {"no template of that id", 99, {{}, {{"name", "x"}}, {}}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(controller->formatMessage(*message(c.id, c.params)), c.text) << c.what;

  // Lists of names and values of unequal length drop the message.
  for (int list = 0; list < 3; ++list) {
    auto m = message(1, {{{"city", 12}}, {{"name", "x"}}, {{"n", 1}}});
    if (list == 0) m->add_intnames("extra");
    if (list == 1) m->add_strparams("extra");
    if (list == 2) m->add_int64names("extra");
    EXPECT_EQ(controller->formatMessage(*m), std::nullopt) << list;
  }
}

TEST_F(SystemMessageTest, TheTextGoesToThePlacesItsTemplateNames) {
  receive(message(1, {{{"city", 12}}, {{"name", "曹操"}}, {}}));
  EXPECT_EQ(lastPosted(), "曹操攻占了许昌！");  // the marquee is closed

  auto marquee = openMarquee();
  ASSERT_TRUE(marquee && marquee->isOpen());
  struct Case {
    int id;
    bool posted, scrolls;
  } cases[] = {{1, true, true}, {2, true, false}, {3, false, true}, {4, false, false}};
  for (const auto& c : cases) {
    const std::string name = "武将" + std::to_string(c.id);
    marquee->mLabel_GongGao->setHtmlText({});
    receive(message(c.id, {{{"city", 12}}, {{"name", name}, {"ally", "x"}}, {{"loss", 1}}}));
    EXPECT_EQ(lastPosted().starts_with(name), c.posted) << c.id;
    EXPECT_EQ(!marquee->mLabel_GongGao->htmlText().empty(), c.scrolls) << c.id;
  }
  // The message list shows plain text: the values as they came, the pack's markup left out.
  receive(message(5, {{}, {{"name", "<b>A&amp;</b>"}}, {}}));
  EXPECT_EQ(lastPosted(), "<b>A&amp;</b>");

  auto unequal = message(1, {{{"city", 12}}, {{"name", "曹操"}}, {}});
  unequal->add_intnames("alone");
  receive(unequal);
  EXPECT_EQ(lastPosted(), "<b>A&amp;</b>");
}

// A text value longer than the marquee and the list show is cut with an
// ellipsis before it is escaped, so the cut never splits an entity or a
// character; it is traced without the text.
TEST_F(SystemMessageTest, ATextValueTooLongIsCutBeforeItIsEscaped) {
  const size_t bound = SystemMessageController::MaxValueChars;
  const std::string ellipsis = "\u2026";
  auto repeat = [](const std::string& piece, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += piece;
    return out;
  };
  auto marquee = openMarquee();
  ASSERT_TRUE(marquee && marquee->isOpen());
  struct Case {
    const char* what;
    std::string value, markup, posted;
    bool traced;
  } cases[] = {
      {"100 KB of markup characters", std::string(100 * 1024, '<'),
       repeat("&lt;", bound - 1) + ellipsis, std::string(bound - 1, '<') + ellipsis, true},
      {"exactly at the bound", std::string(bound, '<'), repeat("&lt;", bound),
       std::string(bound, '<'), false},
      {"three-byte characters", repeat("将", 100 * 1024), repeat("将", bound - 1) + ellipsis,
       repeat("将", bound - 1) + ellipsis, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::runtime::TraceCapture capture;
    // Template 1 goes to the list and the marquee.
    receive(message(1, {{{"city", 12}}, {{"name", c.value}}, {}}));
    EXPECT_EQ(marquee->mLabel_GongGao->htmlText(), c.markup + "攻占了许昌！");
    EXPECT_EQ(lastPosted(), c.posted + "攻占了许昌！");
    EXPECT_EQ(capture.count("text value(s) longer than"), c.traced ? 1u : 0u);
    for (const auto& traced : capture.lines()) EXPECT_LT(traced.size(), 200u);
  }
}

TEST_F(SystemMessageTest, ThePacksTemplatesAllHaveATextAndPlaces) {
  std::ifstream in(QV_SOURCE_DIR "/assets/data/cfg.txt", std::ios::binary);
  const std::string cfg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  utils::DataTable pack(cfg);
  const auto* table = pack.getTable("systemMessage");
  ASSERT_TRUE(table);
  EXPECT_GE(table->size(), 5u);
  for (const auto& [id, record] : *table) {
    EXPECT_FALSE(record.get("format").asText().empty()) << id;
    EXPECT_TRUE(record.get("position").isList()) << id;
  }
}

}  // namespace
}  // namespace quorvel
