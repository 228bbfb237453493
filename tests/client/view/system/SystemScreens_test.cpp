/*
 * Checks what the five system screens share, opening them by key through the view registry. The
 * first test compares layer, modal background and batch close flags with a table. The second opens
 * the help and notice screens twice and compares their scrolling text with the label of a layout
 * built separately from the same package.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/view/ViewBindings.h"
#include "client/view/system/BangZhuView.h"
#include "client/view/system/GongGaoView.h"
#include "client/view/system/JiHuoMaView.h"
#include "client/view/system/SheZhiView.h"
#include "client/view/system/SystemScreensFixture.h"
#include "client/view/system/WebPageView.h"
#include "platform/ui/Label.h"

namespace system_screens_test {
namespace {

using quorvel::Constants::LayerTop;
using quorvel::Constants::LayerUI2;

using SystemScreensTest = SystemScreensFixture;

TEST_F(SystemScreensTest, EachScreenHasItsPackagedLayoutAndOpensOnItsLayer) {
  struct Case {
    const char* key;
    int layer;
    bool modal;
    uint32_t batchCloseFlags;
  };
  const std::vector<Case> cases = {
      {"SheZhi", LayerUI2, true, 3},   {"BangZhu", LayerUI2, true, 3},
      {"GongGao", LayerTop, true, 0},  {"WebPage", LayerTop, false, 0},
      {"JiHuoMa", LayerUI2, false, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Builds the layout apart from the view, so a missing package entry fails here with its own
    // message and not as a screen that will not open.
    auto tree = host.buildLayout(c.key, c.key);
    ASSERT_TRUE(tree) << "no packaged layout";
    auto v = views.openView(c.key);
    advance(1000);
    ASSERT_TRUE(v->isOpen());
    EXPECT_EQ(v->parent(), host.layers[c.layer].get());
    EXPECT_EQ(v->modalBackground() != nullptr, c.modal);
    EXPECT_EQ(v->batchCloseFlags(), c.batchCloseFlags);
  }
  // Checked once after the loop, so it covers the traces of all five openings.
  EXPECT_EQ(traces.count("is missing"), 0u);
}

TEST_F(SystemScreensTest, HelpAndNoticeTextsScrollInTheirAreasPlaceAtEveryBuild) {
  struct Case {
    const char* key;
    const char* area;
    double lineSpacing;
    std::function<std::shared_ptr<platform::ui::TextArea>()> text;
  };
  // The text is fetched through a function because the view has to be opened before its text area
  // can be asked for.
  const std::vector<Case> cases = {
      {"BangZhu", "Tex_BangZhu", 0,
       [this] { return view<quorvel::view::BangZhuView>("BangZhu")->textArea(); }},
      {"GongGao", "Text_GongGao", 6,
       [this] { return view<quorvel::view::GongGaoView>("GongGao")->textArea(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // This label belongs to a separate tree and serves as the measure: the view cannot have
    // altered it.
    auto area = host.buildLayout(c.key, c.key)->findChild<platform::ui::Label>(c.area);
    ASSERT_TRUE(area);
    // The second round shows that putting the text in the label's place also works when the screen
    // is opened again.
    for (int opening = 0; opening < 2; ++opening) {
      views.openView(c.key);
      advance(1000);
      auto text = c.text();
      ASSERT_TRUE(text);
      EXPECT_NE(text.get(), area.get());
      EXPECT_EQ(text->x, area->x);
      EXPECT_EQ(text->y, area->y);
      EXPECT_EQ(text->width(), area->width());
      EXPECT_EQ(text->height(), area->height());
      EXPECT_EQ(text->padding(), 10);
      EXPECT_EQ(text->format().size, area->format().size);
      EXPECT_EQ(text->format().color, area->format().color);
      EXPECT_EQ(text->format().leading, c.lineSpacing);
      ASSERT_TRUE(text->parent());
      // One text in the place: the layout's area is gone.
      EXPECT_EQ(text->parent()->getChildByName(text->name).get(), text.get());
      size_t named = 0;
      // Adds one for each child with this name. The lookup above returns a single child and would
      // not reveal a second one.
      for (const auto& child : text->parent()->children()) named += child->name == text->name;
      EXPECT_EQ(named, 1u);
      views.closeView(c.key);
      advance(1000);
    }
  }
}

}  // namespace
}  // namespace system_screens_test
