// The festival wheel's bonus list on its screen: one row per bonus in
// threshold order, money before an item of the same record, the taken mark
// and the claim of a due row with its threshold (once per press); and the
// item slot of a prize list too short to name its count.
#include <gtest/gtest.h>

#include "LotteryScreens.h"
#include "client/view/event/JieRiChouJiangView.h"

namespace events_test {
namespace {

using q::view::event::JieRiChouJiangItemRenderer;
using q::view::event::JieRiChouJiangView;

struct Festival : LotteryScreens {
  JieRiChouJiangView* open(int accTimes, int flags) {
    ::xp::data::FestivalLottery f;
    f.set_enable(1);
    f.set_acctimes(accTimes);
    f.set_extawardflags(flags);
    push(f);
    lottery->showJieRiChouJiangView();
    advance(1000);
    return shown<JieRiChouJiangView>();
  }
  const q::view::event::JieRiChouJiangItem* row(JieRiChouJiangView& v, size_t i) {
    auto* r = dynamic_cast<JieRiChouJiangItemRenderer*>(v.mList_TiaoMu->rendererFor(i));
    return r ? &r->item() : nullptr;
  }
};

TEST_F(Festival, BonusRowsShowTheirKindTheirMarkAndClaimTheDueOne) {
  auto* v = open(12, 0b001);
  ASSERT_TRUE(v);
  const struct {
    int times;
    std::string name;
    std::string count;
    bool got, enable;
  } rows[] = {{5, "Traffic50", "1", true, false},
              // money and an item in one record: the money
              {10, box_test::packTexts().getText("ResName_Money"), "50", false, true},
              {20, box_test::packTexts().getText("ResName_Money"), "100", false, false}};
  ASSERT_EQ(v->extAwards().size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto* item = row(*v, i);
    ASSERT_TRUE(item) << i;
    EXPECT_EQ(item->mLabel_TiaoMu3->text(), std::to_string(rows[i].times)) << i;
    EXPECT_EQ(item->mLabel_WuPinMing->text(), rows[i].name) << i;
    EXPECT_EQ(item->mLabel_ShuLiang->text(), rows[i].count) << i;
    EXPECT_EQ(item->mImg_YiHuoDe->visible, rows[i].got) << i;
    EXPECT_EQ(item->mBtn_LingQu->isEnabled(), rows[i].enable) << i;
  }
  tap(*row(*v, 1)->mBtn_LingQu);
  tap(*row(*v, 1)->mBtn_LingQu);
  const auto claims = context.sentOf<::xp::req::GetFestivalLotteryAward>();
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0]->extawardtimes(), 10);
  // The server's flags take the row.
  ::xp::data::FestivalLottery taken;
  taken.set_extawardflags(0b011);
  push(taken);
  EXPECT_TRUE(row(*v, 1)->mImg_YiHuoDe->visible);
  EXPECT_FALSE(row(*v, 1)->mBtn_LingQu->isEnabled());
}

TEST_F(Festival, AnItemSlotWithoutItsCountShowsNoItem) {
  // The pack's record names the item [6061] without a count.
  auto* v = open(0, 0);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->slotText(4), "x0");
  EXPECT_EQ(v->slotText(1), box_test::packTexts().getText("ResName_Iron") + "x100");
}

}  // namespace
}  // namespace events_test
