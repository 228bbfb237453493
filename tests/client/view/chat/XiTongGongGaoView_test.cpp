/*
 * Follows an announcement across its strip on the manual clock: it starts at the right edge, moves
 * left one point every 20 ms, and is cleared and hidden once it has fully left. Each test stores
 * the opened view in marquee first, because labelX() reads through it.
 */
#include "client/view/chat/XiTongGongGaoView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/Constants.h"
#include "client/view/chat/ChatTestSupport.h"
#include "platform/ui/Label.h"

using quorvel::view::XiTongGongGaoView;
namespace C = quorvel::Constants;

namespace {

class MarqueeTest : public chat_test::ChatScreenFixture {
 protected:
  std::shared_ptr<XiTongGongGaoView> open() {
    auto v = std::dynamic_pointer_cast<XiTongGongGaoView>(views.openView("XiTongGongGao"));
    wait(200);
    EXPECT_TRUE(v && v->isOpen());
    return v;
  }
  double labelX() const { return marquee->mLabel_GongGao->x; }

  std::shared_ptr<XiTongGongGaoView> marquee;
};

TEST_F(MarqueeTest, ThePackLayoutHasTheLabelAndTheStripTakesNoTouches) {
  marquee = open();
  EXPECT_EQ(marquee->parent(), host.layers[C::LayerMiddle].get());
  EXPECT_FALSE(marquee->touchable);
  EXPECT_FALSE(marquee->mLabel_GongGao->touchable);
  // No flag at all means that no ordinary batch close selects this view; only the forced one does.
  EXPECT_EQ(marquee->batchCloseFlags(), 0u);
  EXPECT_FALSE(marquee->scrolling());
  // Open with no text, it draws no empty strip over the city.
  EXPECT_FALSE(marquee->stripShown());
}

TEST_F(MarqueeTest, ATextCrossesOnePointEvery20MsAndIsGoneWhenItHasLeft) {
  marquee = open();
  const double right = marquee->control()->width();
  marquee->showMsg("曹操攻占了许昌！");
  EXPECT_TRUE(marquee->stripShown());
  const double width = marquee->mLabel_GongGao->width();
  ASSERT_GT(width, 0);
  // The waits add up: 10 ms is before the first tick, 20 ms gives one point, 220 ms gives 11 and
  // 1010 ms gives 50.
  struct Step {
    int64_t ms;
    double x;
  } steps[] = {{0, right}, {10, right}, {10, right - 1}, {200, right - 11}, {790, right - 50}};
  for (const auto& s : steps) {
    wait(s.ms);
    EXPECT_EQ(labelX(), s.x) << "after " << s.ms;
  }
  // Its right edge reaches the strip's left edge at the tick that makes x + width <= 0.
  const auto ticksLeft = static_cast<int64_t>(std::ceil(labelX() + width));
  // One tick short of the end. With x + width at 105.5, for example, 106 ticks are needed, and
  // after 105 half a point is still inside the strip.
  wait((ticksLeft - 1) * 20);
  EXPECT_FALSE(marquee->mLabel_GongGao->htmlText().empty());
  EXPECT_TRUE(marquee->scrolling());
  EXPECT_TRUE(marquee->stripShown());
  wait(20);
  EXPECT_TRUE(marquee->mLabel_GongGao->htmlText().empty());
  EXPECT_FALSE(marquee->scrolling());
  EXPECT_FALSE(marquee->stripShown());
  // The label may stay where it stopped; what matters is that no timer moves it further.
  const double stoppedAt = labelX();
  wait(200);
  EXPECT_EQ(labelX(), stoppedAt);
  // The next text shows the strip again.
  marquee->showMsg("刘备攻占了许昌！");
  EXPECT_TRUE(marquee->stripShown());
}

TEST_F(MarqueeTest, ANewTextCutsTheCrossingOneAndStartsFromTheRightEdge) {
  marquee = open();
  const double right = marquee->control()->width();
  marquee->showMsg("第一条");
  wait(1000);
  EXPECT_EQ(labelX(), right - 50);
  marquee->showMsg("第二条消息");
  // Checked with no wait in between: the new text jumps to the right edge at once instead of
  // queueing behind the first.
  EXPECT_EQ(labelX(), right);
  EXPECT_NE(marquee->mLabel_GongGao->htmlText().find("第二条消息"), std::string::npos);
  wait(20);
  EXPECT_EQ(labelX(), right - 1);
}

TEST_F(MarqueeTest, OnlyTheForcedBatchCloseShutsItAndTheTimerStopsWithIt) {
  marquee = open();
  marquee->showMsg("滚动中");
  // Both flags in one call, so neither kind of batch close may touch the strip or interrupt its
  // scrolling.
  views.batchCloseView(C::ViewBatchClose_Normal | C::ViewBatchClose_Task);
  wait(500);
  EXPECT_TRUE(marquee->isOpen());
  EXPECT_TRUE(marquee->scrolling());
  views.batchCloseView(C::ViewBatchClose_FORCE);
  wait(500);
  EXPECT_FALSE(marquee->isOpen());
  EXPECT_FALSE(marquee->scrolling());
  EXPECT_FALSE(marquee->mLabel_GongGao.bound());
}

}  // namespace
