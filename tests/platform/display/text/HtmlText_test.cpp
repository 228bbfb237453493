/*
 * Tests how markup becomes styled text: parseHtml splits it into runs with a format and perhaps a
 * link, and TextField lays the runs out, reports taps on links and keeps its scroll position. Many
 * cases compare only the joined text, because broken markup must still show something sensible.
 * Warnings are caught by a TraceCapture that is set up before the parsing starts.
 */
#include "platform/display/text/HtmlText.h"

#include <gtest/gtest.h>

#include "platform/display/Stage.h"
#include "platform/display/text/GlyphCache.h"
#include "platform/display/text/TextField.h"
#include "platform/runtime/Trace.h"

using namespace platform::display;
using platform::runtime::TraceCapture;

namespace {
// Starts from a default TextFormat, so a run outside all tags compares equal to TextFormat{}.
StyledText parse(const std::string& html) {
  StyledText out;
  parseHtml(html, TextFormat{}, out);
  return out;
}
// Joins the runs without their formats, so a case does not depend on how the parser split the
// text.
std::string shown(const StyledText& runs) {
  std::string s;
  for (auto& r : runs) s += r.text;
  return s;
}
}  // namespace

TEST(HtmlText, TagsSetTheRunsFormats) {
  auto runs =
      parse("a<font color=\"#ff0000\" size=\"30\">b<b>c</b></font><br/>d<a href=\"event:x\">e</a>");
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(runs[1].format.color, 0xff0000u);
  EXPECT_EQ(runs[1].format.size, 30);
  EXPECT_FALSE(runs[1].format.bold);
  EXPECT_EQ(runs[2].text, "c");
  EXPECT_TRUE(runs[2].format.bold);
  EXPECT_EQ(runs[2].format.color, 0xff0000u);
  // The line break becomes part of the text after it and makes no run of its own, which is why
  // there are five runs and not six.
  EXPECT_EQ(runs[3].text, "\nd");
  EXPECT_EQ(runs[3].format, TextFormat{});
  EXPECT_EQ(runs[4].href, "event:x");
}

TEST(HtmlText, WhatIsNoMarkupShowsAsText) {
  TraceCapture trace;
  // 20013 is 0x4E2D in decimal, so the second case covers both ways of writing a character by
  // number. An entity with an unknown name keeps its ampersand and semicolon.
  struct Case {
    std::string html, shown;
  } cases[] = {
      {"1 < 2 &amp; 3 &gt; 2", "1 < 2 & 3 > 2"},
      {"&#20013;&#x6587;&bogus;", "中文&bogus;"},
      {"<p>para</p><marquee>x</marquee>", "parax"},  // unknown tags: text kept
      {"open <b", "open <b"},                        // never closed
      {"<font color=\"nope\" size=\"-3\">z</font>", "z"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(parse(c.html)), c.shown) << c.html;
  // The parse between the two counts meets the same tag in a separate call, so what has been
  // reported must be remembered beyond one call.
  EXPECT_EQ(trace.count("unknown markup <marquee>"), 1u);
  (void)parse("<marquee>again</marquee>");
  EXPECT_EQ(trace.count("unknown markup <marquee>"), 1u);  // once per tag
  EXPECT_TRUE(trace.contains("bad colour"));
  // A bad value leaves the format as it was, even when a part of it reads.
  for (const char* bad :
       {"<font color=\"#12345g\" size=\"-3\">z</font>",
        "<font color=\"#1234567\" size=\"20px\">z</font>", "<font size=\"99999999999\">z</font>"})
    EXPECT_EQ(parse(bad).at(0).format, TextFormat{}) << bad;
}

TEST(HtmlText, BrokenMarkupFromOutsideIsShownNotCrashedOn) {
  TraceCapture trace;
  // 0x110000 is one past the last Unicode code point and 0xD800 is half of a surrogate pair, so
  // both become U+FFFD. Nine hex digits of F do not fit in 32 bits, and that entity stays as text.
  // In the last case only the final '<' belongs to the tag, which leaves 4999.
  struct Case {
    std::string html, shown;
  } cases[] = {
      {"<", "<"},
      {"<>", "<>"},
      {"</>x", "x"},
      {"<a href=", "<a href="},      // no end: no tag
      {"<a href=\"event:x>y", "y"},  // an unclosed quote ends with the tag
      {"<font color=\"#12", "<font color=\"#12"},
      {"&#xFFFFFFFFF;&#;&#x;&", "&#xFFFFFFFFF;&#;&#x;&"},
      {"&#x110000;&#xD800;", "\ufffd\ufffd"},
      {"</b></font>a<b></b></b>", "a"},
      {std::string(5000, '<') + "b>", std::string(4999, '<')},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(parse(c.html)), c.shown) << c.html.substr(0, 40);
  std::string deep;
  // 20000 tags are opened and none is closed. Nothing stands between them, so a single run comes
  // out, and the depth must not exhaust the stack.
  for (int i = 0; i < 10000; ++i) deep += "<b><font size=\"20\">";
  deep += "x";
  auto runs = parse(deep);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].format.bold);
  TextField tf(100, 100);
  // The bytes 0xff and 0xfe never occur in valid UTF-8, and the link has nothing after its prefix.
  // Layout has to get through both.
  tf.setHtmlText(deep + std::string("\xff\xfe<a href=\"event:\">z</a>"));
  EXPECT_EQ(tf.numLines(), 1);
}

TEST(HtmlText, EscapedTextRoundTripsAndPlainSettersNeverParse) {
  const std::string hostile = "<font color=\"#ff0000\">x</font> & <a href=\"event:pay\">'\"";
  EXPECT_EQ(shown(parse(escapeHtml(hostile))), hostile);
  // One run means that no escaped tag was read as markup, since a font or link in it would have
  // split the text.
  EXPECT_EQ(parse("<b>" + escapeHtml(hostile) + "</b>").size(), 1u);

  TextField tf(400, 100, hostile);
  EXPECT_EQ(tf.text(), hostile);
  EXPECT_FALSE(tf.isHtml());
  EXPECT_TRUE(tf.layout().links.empty());
  tf.setHtmlText("<b>x</b>");
  // Setting plain text after markup must also switch the field back to plain mode, or the tags
  // would be parsed.
  tf.setText("<b>y</b>");
  EXPECT_EQ(tf.text(), "<b>y</b>");
  EXPECT_FALSE(tf.isHtml());
}

TEST(HtmlText, TappingAnAnchorReportsTheRestOfItsAddress) {
  auto stage = std::make_shared<Stage>(1280, 720);
  auto tf = std::make_shared<TextField>(600, 100);
  tf->setPosition(100, 50);
  tf->setHtmlText("看 <a href=\"event:player:42\">张三</a> 和 <a href=\"http://x\">外</a>");
  stage->addChild(tf);
  std::vector<std::string> reported;
  // The listener is on the stage, so the event has to travel up from the field that was tapped.
  auto sub = stage->addEventListener(EVENT_LINK, [&](Event& e) {
    ASSERT_TRUE(e.dataAs<std::string>());
    reported.push_back(*e.dataAs<std::string>());
  });
  const auto& links = tf->layout().links;
  ASSERT_EQ(links.size(), 2u);
  // Touches the centre of a rectangle given in the field's coordinates. dx moves only the release:
  // a dx of the full width ends half a width beyond the link's right edge.
  auto tap = [&](const Rect& r, double dx = 0) {
    Point p = tf->localToGlobal({r.x + r.width / 2, r.y + r.height / 2});
    stage->processTouch(1, TouchPhase::Began, p.x, p.y, 0);
    stage->processTouch(1, TouchPhase::Ended, p.x + dx, p.y, 10);
  };
  tap(links[0].rect);
  tap(links[1].rect);                       // not an "event:" link
  tap({0, 0, 4, 4});                        // plain text
  tap(links[0].rect, links[0].rect.width);  // slid off the link
  EXPECT_EQ(reported, std::vector<std::string>{"player:42"});
}

TEST(HtmlText, AppendingKeepsTheScrollPosition) {
  auto glyphs = std::make_shared<GlyphCache>();
  const double lh = glyphs->metrics(12, false)->lineHeight;
  TextField tf(300, lh * 2, "", TextFormat{}, glyphs);
  // The last <br> opens an empty fourth line, which the appended text then fills, so the field has
  // four lines afterwards and not five. The box is two lines high, which leaves room to scroll.
  tf.setHtmlText("一<br>二<br>三<br>");
  tf.setScrollLine(1);
  tf.appendHtml("<font color=\"#00ff00\">四</font>");
  EXPECT_EQ(tf.numLines(), 4);
  EXPECT_EQ(tf.scrollLine(), 1);
  EXPECT_EQ(tf.text(), "一\n二\n三\n四");
  tf.setHtmlText("new");
  EXPECT_EQ(tf.scrollLine(), 0);
}
