// The check of a screen as drawn: small screens built in code, each with one
// flaw a player would see, or none.
#include "client/automation/LayoutCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace {
using platform::display::Quad;
using platform::display::Rect;
using platform::ui::Button;
using platform::ui::Label;
using platform::ui::Panel;
using quorvel::automation::checkLayout;
using quorvel::automation::LayoutCover;

// Every check below measures against this stage, so a part is off it beyond x 1280 or y 720.
const Rect kStage{0, 0, 1280, 720};

// A screen: a window of 400 x 300 at (100, 100) with a background.
struct Screen {
  std::shared_ptr<Panel> root = std::make_shared<Panel>();
  std::shared_ptr<Panel> window = std::make_shared<Panel>();
  Screen() {
    // Matches the screen name that check passes on, the one a cover must give to apply here.
    root->name = "Screen";
    window->name = "Panel_Window";
    window->setSize(400, 300);
    window->setBackgroundSkin(std::make_shared<Quad>(400, 300, 0x333333));
    // Children of the window are placed relative to it, so a label at (20, 20) stands at (120,
    // 120) on the stage.
    window->setPosition(100, 100);
    root->addChild(window);
  }
  std::shared_ptr<Label> label(const std::string& name, const std::string& text, double x, double y,
                               double w = 0, double h = 0) {
    auto l = std::make_shared<Label>();
    l->name = name;
    l->setText(text);
    // The default size of 0 x 0 gives the label no box that its text could run past. Such a text
    // can still leave its panel or overlap another.
    l->setSize(w, h);
    l->setPosition(x, y);
    window->addChild(l);
    return l;
  }
  std::shared_ptr<Button> button(const std::string& name, const std::string& text, double x,
                                 double y, double w, double h) {
    auto b = std::make_shared<Button>();
    b->name = name;
    // The skin is exactly as large as the button, so what is drawn and the button's bounds agree.
    b->setSkin("up", std::make_shared<Quad>(w, h, 0x666666));
    b->setSize(w, h);
    b->setLabel(text);
    b->setPosition(x, y);
    window->addChild(b);
    return b;
  }
  std::vector<std::string> check(const std::vector<LayoutCover>& covers = {}) const {
    return checkLayout(*root, "Screen", kStage, covers);
  }
};

// Puts one fault on a line, so a comparison with the empty string prints every unexpected fault
// when it fails.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(LayoutCheck, AFinishedScreenHasNoFault) {
  Screen s;
  // The parts are stacked with gaps: the boxes span 60 to 90 and 100 to 190, and the button ends
  // at 278 of the window's 300, so nothing touches.
  s.label("Lab_Name", "名字", 20, 20);
  s.label("Lab_Level", "等级 12", 20, 60, 200, 30);
  s.label("Lab_Long", "一段很长的说明文字会换行", 20, 100, 160, 90)->setWordWrap(true);
  s.button("Btn_Ok", "确定", 140, 230, 120, 48);
  // Hidden texts and empty ones are not drawn: they overlap nothing.
  s.label("Lab_Hidden", "名字", 20, 20)->visible = false;
  s.label("Lab_Empty", "", 20, 20);
  EXPECT_EQ(joined(s.check()), "");
}

TEST(LayoutCheck, EachFlawAPlayerSeesIsOneFaultNamingWhatAndWhere) {
  struct Case {
    const char* flaw;
    // Adds the flaw to a screen that is otherwise without fault, so the one fault found must come
    // from it.
    std::function<void(Screen&)> build;
    const char* names;  // what the one fault must say
  };
  const std::vector<Case> cases = {
      {"a text wider than its label's box",
       [](Screen& s) { s.label("Lab_Narrow", "一二三四五六七八", 20, 20, 60, 30); },
       "reaches past its box"},
      {"a button's label wider than the button",
       [](Screen& s) { s.button("Btn_Small", "一二三四五六七八九十", 20, 20, 60, 40); },
       "reaches past its box"},
      {"wrapped lines that do not fit the box's height",
       [](Screen& s) {
         // Wrapping keeps the lines within the width of 80, so the height of 30 is what fails, and
         // it must be told apart from a text that is too wide.
         s.label("Lab_Box", "一二三四五六七八九十一二三四五六七八九十", 20, 20, 80, 30)
             ->setWordWrap(true);
       },
       "the rest do not fit its box"},
      {"a text that runs out of its window",
       [](Screen& s) { s.label("Lab_Out", "出界的文字", 360, 20); }, "reaches past its panel"},
      {"two texts over each other",
       [](Screen& s) {
         // Neither label has a box, and the second starts 10 to the right of and 4 below the
         // first, so overlapping is the one thing wrong with them.
         s.label("Lab_A", "攻击", 20, 20);
         s.label("Lab_B", "防御", 30, 24);
       },
       "are drawn over each other"},
      {"a button hanging off the stage's right edge",
       [](Screen& s) {
         // Built by hand because the helper adds to the window. Directly under the root its
         // position is the stage position, and 1240 + 80 = 1320 runs past 1280.
         auto b = std::make_shared<Button>();
         b->name = "Btn_Edge";
         b->setSkin("up", std::make_shared<Quad>(80, 40, 0x666666));
         b->setSize(80, 40);
         b->setPosition(1240, 10);
         s.root->addChild(b);
       },
       "Btn_Edge at (1240,10)-(1320,50) lies partly off the stage"},
  };
  for (const auto& c : cases) {
    // A new screen per case, so that flaws do not add up.
    Screen s;
    c.build(s);
    const auto faults = s.check();
    // Asserted rather than expected, as the next line reads the first fault and needs it to exist.
    ASSERT_EQ(faults.size(), 1u) << c.flaw << ":\n" << joined(faults);
    EXPECT_NE(faults[0].find(c.names), std::string::npos) << c.flaw << ": " << faults[0];
  }
}

TEST(LayoutCheck, APanelOffTheStageIsNamedOnceByItsOwnPartThatHangsOff) {
  Screen s;
  // A panel between window and button. Window and inner panel both reach off the stage through the
  // button, but neither may be reported as well.
  auto inner = std::make_shared<Panel>();
  inner->name = "Panel_Inner";
  s.window->addChild(inner);
  auto b = std::make_shared<Button>();
  b->name = "Btn_Low";
  b->setSkin("up", std::make_shared<Quad>(80, 40, 0x666666));
  b->setSize(80, 40);
  b->setPosition(20, 600);  // 700 to 740 on the stage
  inner->addChild(b);
  const auto faults = s.check();
  ASSERT_EQ(faults.size(), 1u) << joined(faults);
  // rfind with position 0 tests how the text starts: the part that hangs off comes first, then the
  // panel that holds it.
  EXPECT_EQ(faults[0].rfind("Btn_Low in Panel_Inner", 0), 0u) << faults[0];
}

TEST(LayoutCheck, WhatAClipHidesIsNeitherOverlappingNorOffTheStage) {
  Screen s;
  s.label("Lab_Title", "标题", 20, 20);
  // A list's content scrolled up: its first row lies under the title, the
  // last below the stage, both cut away by the list's clip.
  auto list = std::make_shared<Panel>();
  list->name = "List_Rows";
  list->setPosition(20, 60);
  // In the list's own coordinates; on the stage it shows y 160 to 360.
  list->clipRect = Rect{0, 0, 300, 200};
  auto content = std::make_shared<Panel>();
  // Scrolled by 50, the row starts at y 110 on the stage, where it would meet the title at 120,
  // and the button below starts at 810, past the stage's 720. Both lie outside the clip, so faults
  // must be judged by what remains visible.
  content->setPosition(0, -50);
  list->addChild(content);
  auto row = std::make_shared<Label>();
  row->setText("被卷走的行");
  content->addChild(row);
  auto low = std::make_shared<Button>();
  low->setSkin("up", std::make_shared<Quad>(80, 40, 0x666666));
  low->setSize(80, 40);
  low->setPosition(0, 700);
  content->addChild(low);
  s.window->addChild(list);
  EXPECT_EQ(joined(s.check()), "");
}

TEST(LayoutCheck, ACoverExcusesWhatIsInsideItOnItsScreenOnly) {
  Screen s;
  s.button("Btn_Task", "任务", 20, 20, 120, 48);
  auto badge = std::make_shared<Panel>();
  badge->name = "Img_Badge";
  badge->setPosition(70, 30);
  // The count itself has no name. It is excused through the panel around it, which shows that a
  // cover reaches what lies inside the named part.
  auto count = std::make_shared<Label>();
  count->setText("99");
  badge->addChild(count);
  s.window->addChild(badge);
  // Proves that there is a fault to excuse; without it the empty results below would mean nothing.
  ASSERT_EQ(s.check().size(), 1u);  // the count over the label
  EXPECT_EQ(joined(s.check({{"Screen", "Img_Badge", "a count over its button"}})), "");
  EXPECT_EQ(joined(s.check({{"*", "Img_Badge", "a count over its button"}})), "");
  // A star in either place matches anything: above it stood for the screen, here it stands for the
  // part and excuses the whole screen.
  EXPECT_EQ(joined(s.check({{"Screen", "*", "not finished yet"}})), "");
  // The right part under another screen's name excuses nothing, so the fault is back.
  EXPECT_EQ(s.check({{"OtherScreen", "Img_Badge", "a count over its button"}}).size(), 1u);
}

}  // namespace
