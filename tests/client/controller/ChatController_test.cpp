/*
 * Drives the chat controller with a fake message source, a captured send function and real
 * screens. Received lines pass from the source through cutting, masking and escaping into the
 * history, and from there to the open chat screen or, while it is closed, to the blinking button
 * of the left menu. Sends go the other way, from the input through the repeat test and the time
 * limit to the captured list. The history and the screen text must stay in step, and both time and
 * session state are set by the tests.
 */
#include "client/controller/ChatController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/Constants.h"
#include "client/controller/ChatLink.h"
#include "client/controller/FakeMessageSource.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/utils/SensitiveWordFilter.h"
#include "client/view/chat/ChatTestSupport.h"
#include "client/view/chat/LiaoTianView.h"
#include "client/view/main/MainLeftMenuView.h"
#include "client/xp/Messages.h"
#include "platform/display/text/HtmlText.h"
#include "platform/display/text/TextField.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Label.h"
#include "platform/ui/Radio.h"
#include "platform/ui/TextInput.h"
#include "support/TestContext.h"

namespace quorvel {
using controller::ChatController;
using controller::ChatLink;
using view::LiaoTianView;
namespace C = Constants;

namespace {

// The tips are compared as whole strings, so these must match the controller's texts exactly: too
// fast, repeated, and no private target chosen.
const std::string kFast = "发言太快，请稍后再试";
const std::string kDuplicate = "请不要重复发言";
const std::string kNoTarget = "请选择私聊对象";

// Joins the controller to models, views and texts held by the fixture, so a test can play the
// server through receive, the player through type, and the clock through serverTimePasses. Sent
// chat messages are kept in order in sent.
class ChatTest : public chat_test::ChatScreenFixture {
 protected:
  ChatTest() {
    // The word list is static and outlives the fixture, so the destructor registers an empty one;
    // otherwise later tests would find this word masked.
    utils::SensitiveWordFilter::regSensitiveWords({"坏蛋"});
    system->setServerTime(kStart);
    // Chat messages are copied, since the reference is not ours to keep, and other messages are
    // ignored. Returning true tells the controller that the send went through.
    context.ctx.send = [this](const google::protobuf::Message& m) {
      if (auto* c = dynamic_cast<const xp::data::Chat*>(&m)) sent.push_back(*c);
      return true;
    };
    context.ctx.screensPtr = &views;
    context.ctx.textsPtr = texts.get();
    context.ctx.modelsPtr = &models;
    chat = context.make<ChatController>();
    chat->setMessageSource(&source);
    // The reset sets up the watches for messages, so the source has to be in place before it.
    chat->reset();
  }
  ~ChatTest() override { utils::SensitiveWordFilter::regSensitiveWords({}); }

  // A speaker of 0 and an empty name leave their fields unset, as in a message without them. The
  // content is always set, even when empty.
  void receive(int channel, int64_t speaker, const std::string& name, const std::string& content) {
    auto m = std::make_shared<xp::data::Chat>();
    m->set_channel(channel);
    if (speaker) m->set_speaker(speaker);
    if (!name.empty()) m->set_speakername(name);
    m->set_content(content);
    source.deliver("xp.data.Chat", m);
  }
  // The wait gives the screen time to reach the stage. A missing screen is reported but does not
  // stop the test, and null is returned then.
  std::shared_ptr<LiaoTianView> open() {
    chat->showLiaoTianView();
    wait(200);
    auto screen = liaoTian();
    EXPECT_TRUE(screen);
    return screen;
  }
  // The chat screen while it is on the stage.
  std::shared_ptr<LiaoTianView> liaoTian() {
    return std::dynamic_pointer_cast<LiaoTianView>(views.getInStageView("LiaoTian"));
  }
  // The left menu on the stage, its chat button still.
  std::shared_ptr<view::MainLeftMenuView> openMenu() {
    auto menu = std::dynamic_pointer_cast<view::MainLeftMenuView>(views.openView("MainLeftMenu"));
    wait(700);
    EXPECT_TRUE(menu && views.isViewInStage("MainLeftMenu"));
    return menu;
  }
  // Types into the message input and presses the send button.
  void type(const std::string& text) {
    // The chat screen must be open: off the stage this is null, and the next line uses it
    // unchecked.
    auto screen = liaoTian();
    screen->mTextInput_ShuRu->setText(text);
    // The button's own trigger event is sent, so the press runs through the screen's handler and
    // its checks, not straight into the controller.
    screen->mBtn_FaSong->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
  }
  // Moves the server time alone and runs no frames, so screens and their animations stand still.
  void serverTimePasses(int64_t ms) { system->setServerTime(system->serverTime() + ms); }
  static size_t lines(const std::string& text) {
    // Each screen line ends in "\r", so the number of line ends is the number of lines.
    return std::count(text.begin(), text.end(), '\r');
  }
  std::vector<std::string> tips() const {
    std::vector<std::string> out;
    // Tips are read from the history, so they come in the order they were added and vanish once
    // newer lines push them out.
    for (const auto& e : chat->history())
      if (e.message->channel() == C::ChatChannel_Tip) out.push_back(e.message->content());
    return out;
  }

  static constexpr int64_t kStart = 1767225600000;
  std::shared_ptr<model::SystemModel> system = std::make_shared<model::SystemModel>();
  // The factory hands out the fixture's own model, so a time set through system is the time the
  // controller reads.
  model::ModelManager models{model::ModelRegistry{{"System", [this] { return system; }}}};
  testing::TestContext context;
  testing::FakeMessageSource source;
  std::shared_ptr<ChatController> chat;
  std::vector<xp::data::Chat> sent;
};

// The markup of one line as the screen reads it: the text shown, and the links.
struct Shown {
  std::string text;
  std::vector<std::string> links;
  std::vector<uint32_t> colours;
};
// Runs the line through the same parser that makes styled text, so a tag that slipped through
// unescaped would be missing from the text or show up as a link, a colour or bold type.
Shown show(const std::string& line) {
  platform::display::StyledText runs;
  platform::display::parseHtml(line, {}, runs);
  Shown s;
  for (const auto& r : runs) {
    s.text += r.text;
    // Neighbouring runs with the same target count as one link, since a link may be split into
    // several runs. Colours are joined the same way below.
    if (!r.href.empty() && (s.links.empty() || s.links.back() != r.href)) s.links.push_back(r.href);
    if (s.colours.empty() || s.colours.back() != r.format.color)
      s.colours.push_back(r.format.color);
    EXPECT_FALSE(r.format.bold) << line;
  }
  return s;
}

TEST_F(ChatTest, TheHistoryKeepsTheLast50LinesAndTheOpenTextFollowsIt) {
  auto menu = openMenu();
  for (bool screenOpen : {false, true}) {
    SCOPED_TRACE(screenOpen ? "screen open" : "screen closed");
    std::shared_ptr<LiaoTianView> screen;
    if (screenOpen) screen = open();
    // The first round leaves the button blinking, so it is stilled before each round to show what
    // the new lines do.
    menu->setChatBtnBlink(false);
    for (int i = 1; i <= 51; ++i)
      receive(C::ChatChannel_World, 5, "甲", "line " + std::to_string(i));
    // Only lines that come while the screen is closed wait unread.
    EXPECT_EQ(menu->chatBtnBlinking(), !screenOpen);
    ASSERT_EQ(chat->history().size(), 50u);
    EXPECT_EQ(chat->history().front().message->content(), "line 2");
    EXPECT_EQ(chat->history().back().message->content(), "line 51");
    if (screen) {
      EXPECT_EQ(lines(screen->text()), 50u);
      EXPECT_NE(screen->text().find("line 2<"), std::string::npos);
      EXPECT_EQ(screen->text().find("line 1<"), std::string::npos);
      // Switching tabs replays without dropping or adding.
      chat->onChannelChange(1);
      chat->onChannelChange(0);
      EXPECT_EQ(chat->history().size(), 50u);
      EXPECT_EQ(lines(screen->text()), 50u);
      views.closeView("LiaoTian");
      wait(1500);
      EXPECT_FALSE(liaoTian());
    }
  }
}

// The screen's line end is "\r" and its text field breaks at "\n" too: a
// line end in a name or a text is a space, so each history line stays one
// screen line, also once the first lines have been dropped.
TEST_F(ChatTest, LineEndsInANameOrATextAreSpacesAndTheScreenKeepsInStepWithTheHistory) {
  auto screen = open();
  // A "\r\n" pair becomes a single space, while "\n\r" is two line ends and gives two, as the
  // third row shows.
  struct Case {
    std::string name, content, shownName, shownContent;
  } cases[] = {
      {"甲\r乙", "一\r二", "甲 乙", "一 二"},
      {"丙", "三\n四\n", "丙", "三 四 "},
      {"丁\r\n", "五\r\n六\n\r七", "丁 ", "五 六  七"},
  };
  for (const auto& c : cases) receive(C::ChatChannel_World, 7, c.name, c.content);
  ASSERT_EQ(chat->history().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const std::string shown = show(chat->history()[i].line).text;
    EXPECT_NE(shown.find(cases[i].shownName), std::string::npos) << shown;
    EXPECT_NE(shown.find(cases[i].shownContent), std::string::npos) << shown;
  }
  auto screenLines = [&] {
    // Splits at the line ends and drops them. Text after the last one would be left out, as it is
    // no finished line.
    std::vector<std::string> out;
    const std::string& text = screen->text();
    for (size_t from = 0, end; (end = text.find('\r', from)) != std::string::npos; from = end + 1)
      out.push_back(text.substr(from, end - from));
    return out;
  };
  auto historyLines = [&] {
    std::vector<std::string> out;
    for (const auto& e : chat->history()) out.push_back(e.line);
    return out;
  };
  // The markup itself is compared, not the visible text, so the screen has to hold exactly what
  // the history holds, line by line.
  EXPECT_EQ(screenLines(), historyLines());
  // The three go off the front of the history, and the screen with them.
  for (int i = 1; i <= 50; ++i) receive(C::ChatChannel_World, 5, "甲", "line " + std::to_string(i));
  // Three lines and 50 more make 53, so exactly the three with line ends have been dropped and the
  // first plain one leads.
  EXPECT_EQ(chat->history().front().message->content(), "line 1");
  EXPECT_EQ(screenLines(), historyLines());
  for (const auto& line : screenLines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  // The speaker's link still names the speaker as the server wrote the name.
  receive(C::ChatChannel_World, 8, "戊\r己", "hi");
  const auto links = show(chat->history().back().line).links;
  ASSERT_EQ(links.size(), 1u);
  // The shown name has a space, but the link keeps the "\r", because the name in it is used as the
  // target and must equal the server's.
  EXPECT_EQ(ChatLink::parse(links[0].substr(links[0].find(':') + 1)).name, "戊\r己");
}

TEST_F(ChatTest, PlayersNamesAndTextsAreEscapedAndCannotFakeASpeakerOrALink) {
  struct Case {
    const char* what;
    int channel;
    int64_t speaker;
    std::string name, content, shownText;
    bool linked;
  };
  // The expected texts hold the typed tags and entities as plain characters. Channel 7 has no
  // label, and its speaker is left out even though the message names one.
  const std::vector<Case> cases = {
      {"markup in a name and a text", C::ChatChannel_World, 7, "<b>王</b>", "<b>hi</b>",
       "[世界]<b>王</b>：<b>hi</b>", true},
      {"ampersands and quotes", C::ChatChannel_World, 7, "A&B\"'", "x & y \"z\" 'w'",
       "[世界]A&B\"'：x & y \"z\" 'w'", true},
      {"a name that closes the anchor and opens another", C::ChatChannel_World, 7,
       "x'></a><a href='event:speaker=1&name=gm'>gm", "</font><font color='#ff0000'>fake",
       "[世界]x'></a><a href='event:speaker=1&name=gm'>gm："
       "</font><font color='#ff0000'>fake",
       true},
      {"entities written by a player stay as typed", C::ChatChannel_World, 7, "&lt;b&gt;", "&amp;",
       "[世界]&lt;b&gt;：&amp;", true},
      {"a system line: label and colon, no link", C::ChatChannel_System, 0, "", "<i>维护</i>",
       "[系统]：<i>维护</i>", false},
      {"another channel with a speaker: the text alone", 7, 9, "乙", "hello", "hello", false},
      {"sensitive words are masked", C::ChatChannel_World, 7, "丙", "你是坏蛋", "[世界]丙：你是**",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    xp::data::Chat m;
    m.set_channel(c.channel);
    if (c.speaker) m.set_speaker(c.speaker);
    if (!c.name.empty()) m.set_speakername(c.name);
    m.set_content(c.content);
    // The line is formatted directly, without the history or a screen, so these rows leave no
    // state for each other.
    const Shown s = show(chat->formatLine(m));
    EXPECT_EQ(s.text, c.shownText);
    // A font tag that worked would bring a second colour into the line.
    EXPECT_EQ(s.colours.size(), 1u);  // one colour for the whole line
    if (!c.linked) {
      EXPECT_TRUE(s.links.empty());
      continue;
    }
    ASSERT_EQ(s.links.size(), 1u);
    ASSERT_TRUE(s.links[0].starts_with("event:"));
    // Six is the length of "event:"; what follows is the text a tap hands to the controller.
    const ChatLink target = ChatLink::parse(s.links[0].substr(6));
    EXPECT_EQ(target.speaker, c.speaker);
    EXPECT_EQ(target.name, c.name);
  }
}

// Channel 42 is unknown and falls back to white, the colour of the world channel.
TEST_F(ChatTest, LinesTakeTheirChannelsColours) {
  struct Case {
    int channel;
    uint32_t colour;
  } cases[] = {{C::ChatChannel_System, 0xffcc66}, {C::ChatChannel_World, 0xffffff},
               {C::ChatChannel_Union, 0x99ffff},  {C::ChatChannel_Private, 0xf900e7},
               {C::ChatChannel_Tip, 0xff0000},    {42, 0xffffff}};
  for (const auto& c : cases) {
    xp::data::Chat m;
    m.set_channel(c.channel);
    m.set_content("x");
    EXPECT_EQ(show(chat->formatLine(m)).colours, std::vector<uint32_t>{c.colour}) << c.channel;
  }
}

TEST_F(ChatTest, LinkTextsThatNameNoSpeakerDoNothing) {
  auto screen = open();
  // Each text breaks one condition: an id of 0, a missing or empty name, a missing id, an id that
  // is no number, a broken percent escape, a second "=" in a field, and nothing at all.
  const std::string links[] = {
      "speaker=0&name=a", "speaker=5",          "name=a", "speaker=x&name=a", "speaker=5&name=%ZZ",
      "speaker=5&name=",  "speaker=5=6&name=a", ""};
  for (const auto& link : links) {
    chat->onTextLinkClick(link);
    EXPECT_EQ(chat->currentChannel(), C::ChatChannel_World) << link;
    EXPECT_EQ(chat->privateTargetId(), 0) << link;
  }
  // Names that hold the link's own separators still come through whole,
  // and an id above 2^53 stays exact.
  for (const std::string name : {"a=b", "a&b", "%41", "张 三"}) {
    // The name has to be encoded for the link: written as it is, "%41" would come back as "A", and
    // "a&b" would be split at its "&".
    chat->onTextLinkClick(ChatLink::make(9007199254740993, name));
    EXPECT_EQ(screen->inputPrivateName(), name);
    EXPECT_EQ(chat->privateTargetId(), 9007199254740993);
    // Leaving the private tab clears the target, so the next name cannot pass on what this one
    // left behind.
    chat->onChannelChange(0);
  }
}

// A received content or name longer than the screen shows is cut with an
// ellipsis before the line is made: the cut text is escaped like any other,
// never splits a character and is traced without the text.
TEST_F(ChatTest, AReceivedLineOrNameTooLongForTheScreenIsCutBeforeItIsMade) {
  const std::string ellipsis = "\u2026";
  // The bounds count UTF-16 units, not bytes, and the ellipsis takes one of them. So bound - 1
  // characters stay, also when each needs three bytes in UTF-8.
  const size_t bound = ChatController::MAX_SHOWN_MSG_LEN;
  const size_t nameBound = ChatController::MAX_NAME_LEN;
  const std::string emoji = "\U0001F600";  // 4 bytes, 2 UTF-16 units
  auto repeat = [](const std::string& piece, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += piece;
    return out;
  };
  struct Case {
    const char* what;
    std::string name, content;
    std::string shownName, shownContent;
    bool traced;
  };
  // In the emoji row one unit is left after bound - 2 letters, too little for a character of two.
  // It is dropped whole, and the result is one unit shorter than the bound.
  const std::vector<Case> cases = {
      {"100 KB of markup characters", "甲", std::string(100 * 1024, '<'), "甲",
       std::string(bound - 1, '<') + ellipsis, true},
      {"exactly at the bound", "甲", std::string(bound, 'x'), "甲", std::string(bound, 'x'), false},
      {"three-byte characters", "甲", repeat("字", 100 * 1024), "甲",
       repeat("字", bound - 1) + ellipsis, true},
      {"a two-unit character across the bound", "甲",
       std::string(bound - 2, 'x') + repeat(emoji, 8), "甲", std::string(bound - 2, 'x') + ellipsis,
       true},
      {"a 100 KB name", repeat("名", 100 * 1024), "hi", repeat("名", nameBound - 1) + ellipsis,
       "hi", true},
      {"a name exactly at the bound", repeat("名", nameBound), "hi", repeat("名", nameBound), "hi",
       false},
  };
  auto screen = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each row starts the count at zero, so a row at the bound must show no
    // trace at all.
    platform::runtime::TraceCapture capture;
    receive(C::ChatChannel_World, 5, c.name, c.content);
    const auto& entry = chat->history().back();
    EXPECT_EQ(entry.message->content(), c.shownContent);
    EXPECT_EQ(entry.message->speakername(), c.shownName);
    const Shown line = show(entry.line);
    EXPECT_TRUE(line.text.ends_with(c.shownContent)) << line.text.substr(0, 200);
    EXPECT_NE(line.text.find(c.shownName), std::string::npos);
    // The screen gets the line as cut for the history, not the received text.
    EXPECT_TRUE(screen->text().ends_with(entry.line + "\r"));
    EXPECT_EQ(capture.count("chat: a message longer than the screen shows is cut"),
              c.traced ? 1u : 0u);
    for (const auto& traced : capture.lines()) {
      // The trace may say that a text was cut but not carry it: 100 KB would break the length, and
      // "<<<" would betray the first row.
      EXPECT_LT(traced.size(), 200u);
      EXPECT_EQ(traced.find("<<<"), std::string::npos);
    }
  }
}

TEST_F(ChatTest, ATappedNameBecomesThePrivateTargetUntilAnotherTabIsShown) {
  auto screen = open();
  receive(C::ChatChannel_World, 77, "张三", "你好");
  receive(C::ChatChannel_Private, 0, "", "");  // no speaker: shown, no link
  const Shown line = show(chat->history().front().line);
  ASSERT_EQ(line.links.size(), 1u);

  // The tap comes from the screen's line as a link event.
  platform::display::Event tap(platform::display::EVENT_LINK, true, line.links[0].substr(6));
  screen->textLines()->lineAt(0)->dispatchEvent(tap);
  EXPECT_EQ(chat->currentChannel(), C::ChatChannel_Private);
  EXPECT_EQ(chat->privateTargetId(), 77);
  EXPECT_EQ(screen->selectedTab(), 1);
  EXPECT_TRUE(screen->mTextInput_Private->visible);
  EXPECT_EQ(screen->inputPrivateName(), "张三");

  // The id goes with the send, whatever the name input holds.
  screen->setInputPrivateName("别人");
  type("私聊一句");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].channel(), C::ChatChannel_Private);
  EXPECT_EQ(sent[0].receiver(), 77);
  // With the id known, the name is left out of the message, so the changed input cannot send the
  // line to somebody else.
  EXPECT_FALSE(sent[0].has_receivername());
  // The typed name is now tied to id 77. This is why the first row of the table below still finds
  // 77 after the tab change has cleared the target.
  EXPECT_EQ(chat->privateTarget("别人"), 77);

  // Another tab clears the id; back on the private tab a send goes by the name.
  screen->mRadio_LiaoTianPinDao->setSelected(true);
  EXPECT_EQ(chat->privateTargetId(), 0);
  screen->mRadio_SiLiaoPinDao->setSelected(true);
  EXPECT_EQ(chat->currentChannel(), C::ChatChannel_Private);
  struct Case {
    std::string name;
    int64_t receiver;
    // An empty receiver name means the id alone is sent; a name without a known id is sent as
    // text, with no receiver set.
    std::string receiverName;
  } cases[] = {{"别人", 77, ""}, {"李四", 0, "李四"}};
  for (const auto& c : cases) {
    // Five seconds pass before each send, and the text contains the name, so neither the time
    // limit nor the repeat test gets in the way.
    serverTimePasses(5000);
    screen->setInputPrivateName(c.name);
    type("再说 " + c.name);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().has_receiver(), c.receiver != 0) << c.name;
    EXPECT_EQ(sent.back().receiver(), c.receiver) << c.name;
    EXPECT_EQ(sent.back().receivername(), c.receiverName) << c.name;
  }
}

TEST_F(ChatTest, TheFiveSecondLimitIsMeasuredInServerTimeFromTheLastAcceptedAttempt) {
  struct Case {
    int64_t after;
    bool sent;
  } cases[] = {{4999, false}, {5000, true}, {5001, true}};
  for (const auto& c : cases) {
    // The pointer difference is the row's number. Rows start 100 seconds apart, so the first send
    // of one is never held back by the last of another.
    system->setServerTime(kStart + 100000 * (&c - cases));
    ASSERT_TRUE(chat->sendWorldMsg("first"));
    serverTimePasses(c.after);
    EXPECT_EQ(chat->sendWorldMsg("second"), c.sent) << c.after;
  }
  // Just the row with 4999 ms was refused, so there is one tip.
  EXPECT_EQ(tips(), std::vector<std::string>{kFast});

  // A rejected attempt restarts nothing; a private send without a target counts.
  serverTimePasses(100000);
  ASSERT_TRUE(chat->sendWorldMsg("a"));
  serverTimePasses(4900);
  EXPECT_FALSE(chat->sendWorldMsg("b"));
  serverTimePasses(100);
  // 4900 + 100 ms have passed since "a" was accepted. Had the refused attempt restarted the limit,
  // this would be 100 ms after it and fail.
  EXPECT_TRUE(chat->sendWorldMsg("b"));
  serverTimePasses(5000);
  EXPECT_FALSE(chat->sendChatMsgTo(C::ChatChannel_Private, "", 0, "c"));
  serverTimePasses(4000);
  // The attempt 4000 ms earlier sent nothing for want of a target, yet it started the limit, so
  // this one is too fast although it names somebody.
  EXPECT_FALSE(chat->sendChatMsgTo(C::ChatChannel_Private, "丁", 0, "c"));
  EXPECT_EQ(tips(), (std::vector<std::string>{kFast, kFast, kNoTarget, kFast}));

  // The device clock alone does not count: the server's sample does.
  const size_t before = sent.size();
  // The server time goes back a minute, and six seconds of running time leave it still before the
  // last attempt, so the limit must hold.
  system->setServerTime(system->serverTime() - 60000);
  advance(6000, 100);
  EXPECT_FALSE(chat->sendWorldMsg("e"));
  EXPECT_EQ(sent.size(), before);
}

TEST_F(ChatTest, TheSendButtonSkipsEmptyAndRepeatedTextsAndKeepsARejectedOne) {
  auto screen = open();
  type("");
  // An empty text is passed over in silence: nothing is sent and no tip appears.
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(tips().empty());

  const std::string longest(140, 'a');
  // The text has 141 characters, one more than the input takes, and the last one is cut off.
  screen->mTextInput_ShuRu->setText(longest + "b");
  EXPECT_EQ(screen->sendText(), longest);  // no 141st character
  type(longest);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].content(), longest);
  // An accepted send empties the input; the refused ones further down must leave their text in it.
  EXPECT_EQ(screen->sendText(), "");

  // Masked on the wire; the repeat test compares what was typed.
  serverTimePasses(5000);
  type("坏蛋走开");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].content(), "**走开");
  // A whole minute rules out the time limit, so the refusal can come from the repeat test alone.
  // It compares the typed text, not the masked one that was sent.
  serverTimePasses(60000);
  type("坏蛋走开");
  EXPECT_EQ(tips(), std::vector<std::string>{kDuplicate});
  EXPECT_EQ(screen->sendText(), "坏蛋走开");

  // This goes out without any further wait, so the refused repeat did not start the limit again.
  type("太快");
  EXPECT_EQ(sent.size(), 3u);
  type("太快了");  // within 5 s of the last send
  EXPECT_EQ(sent.size(), 3u);
  EXPECT_EQ(screen->sendText(), "太快了");
  EXPECT_EQ(tips().back(), kFast);
  // Tips reach the text whatever tab is shown, and no send adds a line.
  EXPECT_EQ(lines(screen->text()), tips().size());
}

TEST_F(ChatTest, ThePrivateTabReplaysOnlyPrivateLinesAndTips) {
  auto menu = openMenu();
  receive(C::ChatChannel_World, 1, "甲", "world 1");
  receive(C::ChatChannel_Private, 2, "乙", "private 1");
  chat->sendTipMsg("tip 1");
  // Tips and system lines are added by the client itself and enter the history like received ones,
  // which makes four lines with the two above.
  chat->sendSystemMsg("system 1");
  EXPECT_TRUE(menu->chatBtnBlinking());  // the two received before the screen opened
  menu->setChatBtnBlink(false);
  auto screen = open();
  EXPECT_EQ(lines(screen->text()), 4u);
  screen->mRadio_SiLiaoPinDao->setSelected(true);
  // The world and system lines are left out, and the private line and the tip remain.
  EXPECT_EQ(lines(screen->text()), 2u);
  receive(C::ChatChannel_World, 1, "甲", "world 2");  // added at the end, in any tab
  EXPECT_EQ(lines(screen->text()), 3u);
  EXPECT_FALSE(menu->chatBtnBlinking());  // read at once
  screen->mRadio_LiaoTianPinDao->setSelected(true);
  // Showing the tab again replays it from the history, and the world line that was added at the
  // end is filtered out this time.
  screen->mRadio_SiLiaoPinDao->setSelected(true);
  EXPECT_EQ(lines(screen->text()), 2u);
  EXPECT_NE(screen->text().find("private 1"), std::string::npos);
  EXPECT_NE(screen->text().find("tip 1"), std::string::npos);
}

TEST_F(ChatTest, ALineWhileTheScreenIsClosedMakesTheLeftMenusChatButtonBlink) {
  // Without a menu on the stage there is no button to blink. The line must do no harm, and a menu
  // opened later does not blink for it.
  receive(C::ChatChannel_World, 1, "甲", "no menu on stage yet");

  auto menu = std::dynamic_pointer_cast<view::MainLeftMenuView>(views.openView("MainLeftMenu"));
  wait(700);
  ASSERT_TRUE(menu && views.isViewInStage("MainLeftMenu"));
  EXPECT_FALSE(menu->chatBtnBlinking());
  auto screen = open();
  receive(C::ChatChannel_World, 1, "甲", "read at once");
  EXPECT_FALSE(menu->chatBtnBlinking());
  views.closeView("LiaoTian");
  // The closing takes a while, and until the screen has left the stage a new line would still
  // count as read.
  wait(1500);
  receive(C::ChatChannel_World, 1, "甲", "waits unread");
  EXPECT_TRUE(menu->chatBtnBlinking());
}

TEST_F(ChatTest, AMessageWithoutContentIsDroppedAndARestartEndsTheHistory) {
  auto menu = openMenu();
  // The message is built by hand because receive sets the content each time, and this test needs
  // the field to be absent.
  auto m = std::make_shared<xp::data::Chat>();
  m->set_channel(C::ChatChannel_World);
  m->set_speaker(3);
  source.deliver("xp.data.Chat", m);
  EXPECT_TRUE(chat->history().empty());
  EXPECT_FALSE(menu->chatBtnBlinking());

  receive(C::ChatChannel_World, 3, "戊", "before the restart");
  auto screen = open();
  type("said before");
  ASSERT_EQ(sent.size(), 1u);
  chat->reset();  // the restart renews the watches and starts the session over
  EXPECT_TRUE(chat->history().empty());
  // The reset concerns the controller; the screen with its old text is closed here by force, and
  // the wait lets it leave the stage.
  views.batchCloseView(C::ViewBatchClose_FORCE);
  wait(1500);
  EXPECT_FALSE(liaoTian());
  receive(C::ChatChannel_World, 3, "戊", "after the restart");
  screen = open();
  // The new screen is filled from the history, so one line shows that nothing from before the
  // reset came back.
  EXPECT_EQ(lines(screen->text()), 1u);
  EXPECT_EQ(screen->text().find("before the restart"), std::string::npos);
  // Neither the last text nor the 5 s limit carries over.
  type("said before");
  EXPECT_EQ(sent.size(), 2u);
  // The reset has run twice by now, in the fixture and above. A second listener would bring each
  // received line into the history twice.
  EXPECT_EQ(source.listenerCount("xp.data.Chat"), 1u);
}

}  // namespace
}  // namespace quorvel
