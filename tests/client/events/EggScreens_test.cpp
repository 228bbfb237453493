// The egg smashing on the real screen manager with the pack's layouts and
// tween scripts: the smashing screen's states from the first tap to the
// renewed eggs, one smash per three blows and one box per paid smash, a
// close in the middle of a blow that sends nothing, a restart that forgets
// the awaited smash; the event screen's milestones, the ranking's rows and
// claims, and the event switched off closing every egg screen.
#include <gtest/gtest.h>

#include "LotteryScreens.h"
#include "client/view/PaidMark.h"
#include "client/view/event/ZaDanHuoDeView.h"
#include "client/view/event/ZaDanPaiHangView.h"
#include "client/view/event/ZaDanView.h"

namespace events_test {
namespace {

using q::view::event::ZaDanHuoDeView;
using q::view::event::ZaDanPaiHangView;
using q::view::event::ZaDanView;

using Eggs = LotteryScreens;

TEST_F(Eggs, AFreeSmashRunsFromTheFirstTapToTheRenewedEggs) {
  state(0);
  auto* v = openEggs();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->mLab_YuanBao->text(), "0");
  EXPECT_FALSE(q::view::isPaid(*v->egg(1)));
  blow(*v, 2);
  EXPECT_EQ(v->hitTargetIndex(), 2);
  EXPECT_EQ(v->eggSkinName(2), "goldegg_02");
  // Another egg is not hit while one is chosen.
  blow(*v, 4);
  EXPECT_EQ(v->hitStep(), 1);
  blow(*v, 2);
  EXPECT_EQ(smashes(), 0u);
  blow(*v, 2);
  EXPECT_EQ(v->hitStep(), ZaDanZaDanView::Hits);
  EXPECT_EQ(smashes(), 1u);
  EXPECT_TRUE(lottery->isWaitSFLotteryResult());
  // Waiting: a tap adds nothing and sends nothing.
  blow(*v, 2);
  EXPECT_EQ(smashes(), 1u);
  EXPECT_TRUE(asked.empty());

  ::xp::data::SFLottery answer;
  answer.set_times(1);
  answer.mutable_award()->set_iid(5);
  answer.mutable_award()->set_money(100);
  answer.mutable_award()->set_redpoint(10);
  push(answer);
  advance(1000);
  auto* reveal = shown<ZaDanHuoDeView>();
  ASSERT_TRUE(reveal);
  EXPECT_FALSE(lottery->isWaitSFLotteryResult());
  EXPECT_EQ(reveal->awardName(), "100");
  EXPECT_EQ(reveal->redPointLine(), "红包点数x10");
  tap(*reveal->mBtn_Wancheng);
  advance(500);
  const auto claims = context.sentOf<::xp::req::GetSFLotteryAward>();
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0]->awardtype(), 1);
  EXPECT_FALSE(claims[0]->has_targetpt());
  // The award screen's close renews the eggs; the renewal takes every tap.
  EXPECT_TRUE(v->isRefreshing());
  tap(*v->egg(1));
  EXPECT_EQ(v->hitTargetIndex(), 2);
  advance(3000);
  EXPECT_FALSE(v->isRefreshing());
  EXPECT_EQ(v->hitTargetIndex(), 0);
  EXPECT_EQ(v->hitStep(), 0);
  EXPECT_EQ(v->eggSkinName(2), "goldegg_01");
  EXPECT_DOUBLE_EQ(v->eggsAlpha(), 1);
  // The next smash costs gold: the eggs carry the paid mark.
  EXPECT_EQ(v->mLab_YuanBao->text(), "10");
  EXPECT_TRUE(q::view::isPaid(*v->egg(1)));
}

TEST_F(Eggs, APaidSmashIsAskedOnceAndAClosedScreenNeverSendsIt) {
  state(1);
  auto* v = openEggs();
  ASSERT_TRUE(v);
  tap(*v->egg(3));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("10"), std::string::npos);
  EXPECT_EQ(v->hitStep(), 0);  // nothing lands before the OK
  oks[0]();
  advance(400);
  blow(*v, 3);
  EXPECT_EQ(v->hitStep(), 2);
  EXPECT_EQ(asked.size(), 1u);  // the same smash is not asked again
  // The third blow starts and the screen closes before its hammer ends.
  tap(*v->egg(3));
  EXPECT_TRUE(v->isPlayingAnm());
  views->closeView(ZaDanZaDanView::Key);
  advance(2000);
  EXPECT_EQ(smashes(), 0u);
  EXPECT_FALSE(lottery->isWaitSFLotteryResult());
  // Reopened, it starts with no egg chosen.
  v = openEggs();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->hitTargetIndex(), 0);
  EXPECT_EQ(v->hitStep(), 0);
  EXPECT_FALSE(v->isPlayingAnm());
}

TEST_F(Eggs, AnAnswerWithoutAnAwardOrAClosedAwardScreenRenewsTheEggsWithoutAClaim) {
  state(0);
  auto* v = openEggs();
  ASSERT_TRUE(v);
  for (int i = 0; i < ZaDanZaDanView::Hits; ++i) blow(*v, 4);
  ::xp::data::SFLottery none;
  none.mutable_award()->set_iid(0);
  push(none);
  // The award screen opens, finds no award and closes.
  advance(1500);
  EXPECT_FALSE(shown<ZaDanHuoDeView>());
  EXPECT_TRUE(v->isRefreshing());
  advance(3000);
  EXPECT_EQ(v->hitStep(), 0);
  // An award, its screen closed by its X: no claim, and the eggs renew.
  for (int i = 0; i < ZaDanZaDanView::Hits; ++i) blow(*v, 1);
  ::xp::data::SFLottery won;
  won.mutable_award()->set_iid(6);
  won.mutable_award()->set_food(20);
  push(won);
  advance(1000);
  auto* reveal = shown<ZaDanHuoDeView>();
  ASSERT_TRUE(reveal);
  tap(*reveal->btnClose());
  advance(500);
  EXPECT_TRUE(context.sentOf<::xp::req::GetSFLotteryAward>().empty());
  EXPECT_TRUE(v->isRefreshing());
  EXPECT_EQ(smashes(), 2u);
}

TEST_F(Eggs, ShortGoldStopsEachBlowAndKeepsTheChosenEgg) {
  lord->setGold(15);
  state(2);  // 20 gold
  auto* v = openEggs();
  ASSERT_TRUE(v);
  blow(*v, 1);
  blow(*v, 5);  // another egg: ignored, no second box
  EXPECT_EQ(asked, (std::vector<std::string>{"gold:20"}));
  EXPECT_EQ(v->hitTargetIndex(), 1);
  EXPECT_EQ(v->hitStep(), 0);
  blow(*v, 1);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(oks.empty());
}

TEST_F(Eggs, ARestartForgetsTheAwaitedSmash) {
  state(0);
  auto* v = openEggs();
  ASSERT_TRUE(v);
  for (int i = 0; i < ZaDanZaDanView::Hits; ++i) blow(*v, 1);
  ASSERT_TRUE(lottery->isWaitSFLotteryResult());
  views->batchCloseView(q::Constants::ViewBatchClose_FORCE);
  lottery->reset();
  advance(500);
  EXPECT_FALSE(lottery->isWaitSFLotteryResult());
  ::xp::data::SFLottery late;
  late.mutable_award()->set_iid(8);
  late.mutable_award()->set_gold(3);
  push(late);
  advance(1000);
  EXPECT_FALSE(shown<ZaDanHuoDeView>());
}

TEST_F(Eggs, TheEventScreenOffersReachedMilestonesAndOpensAPendingAward) {
  ::xp::data::SFLottery s;
  s.set_enable(1);
  s.set_redpoint(320);
  s.set_extawardflags(0b001);
  s.set_rankaward(1);
  s.set_endtime(1'000'000'000 + 3'600'000);
  s.mutable_award()->set_iid(4);
  s.mutable_award()->set_iron(50);
  push(s);
  lottery->showZaDanView();
  advance(1000);
  auto* v = shown<ZaDanView>();
  ASSERT_TRUE(v);
  // Claimed, reached, not reached.
  EXPECT_FALSE(v->btnLingQuEnabled(1));
  EXPECT_TRUE(v->accAwardGotShown(1));
  EXPECT_TRUE(v->btnLingQuEnabled(2));
  EXPECT_FALSE(v->btnLingQuEnabled(3));
  EXPECT_FALSE(v->accAwardGotShown(3));
  EXPECT_EQ(v->mPrg_JinDu->maximum(), 600);
  EXPECT_TRUE(v->mIcon_TanHao->visible);
  EXPECT_TRUE(v->mLab_ShiJian->visible);
  // The award not yet claimed is shown at once.
  EXPECT_TRUE(shown<ZaDanHuoDeView>());
  views->closeView(ZaDanHuoDeView::Key);
  advance(500);
  EXPECT_TRUE(context.sentOf<::xp::req::GetSFLotteryAward>().empty());
  tap(*v->mBtn_LingQu2);
  tap(*v->mBtn_LingQu2);
  const auto claims = context.sentOf<::xp::req::GetSFLotteryAward>();
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0]->awardtype(), 2);
  EXPECT_EQ(claims[0]->targetpt(), 300);
  // The event switched off closes it.
  ::xp::data::SFLottery off;
  off.set_enable(0);
  push(off);
  advance(1000);
  EXPECT_FALSE(shown<ZaDanView>());
}

TEST_F(Eggs, TheRankingShowsSixPlacesAndClaimsOnlyAnAwardThatWaits) {
  ::xp::data::SFLottery s;
  s.set_enable(1);
  s.set_accredpoint(70);
  s.set_accredpointrank(3);
  s.set_rankaward(-1);
  push(s);
  ::xp::data::SFLotteryRank rank;
  const struct {
    int rank;
    const char* name;
    int figure;
  } rows[] = {{1, "Cao", 1}, {2, "Liu", 4}, {3, "", 3}, {7, "Far", 2}};
  for (const auto& r : rows) {
    auto* p = rank.add_players();
    p->set_rank(r.rank);
    p->set_username(r.name);
    p->set_figure(r.figure);
    p->set_accredpoint(100 - r.rank);
  }
  push(rank);
  lottery->showZaDanPaiHangView();
  advance(1000);
  auto* v = shown<ZaDanPaiHangView>();
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->rowShown(1));
  EXPECT_EQ(v->rowKingdomIcon(1), "Icon_Wei");
  EXPECT_TRUE(v->rowShown(2));
  EXPECT_EQ(v->rowKingdomIcon(2), "");  // no kingdom 4
  EXPECT_FALSE(v->rowShown(3));         // an empty name
  EXPECT_FALSE(v->rowShown(4));         // no row
  EXPECT_EQ(v->mLab_PaiMing->text(), "3");
  EXPECT_EQ(v->mLab_PlayerJiFen->text(), "200");
  // A negative award enables the button, but a press sends nothing.
  EXPECT_TRUE(v->mBtn_Lingqujiangli->isEnabled());
  tap(*v->mBtn_Lingqujiangli);
  EXPECT_TRUE(context.sentOf<::xp::req::GetSFLotteryAward>().empty());
  // A single row shows at once.
  ::xp::data::SFLotteryRankPlayer one;
  one.set_rank(4);
  one.set_username("Sun");
  push(one);
  EXPECT_EQ(v->rowName(4), "Sun");
  ::xp::data::SFLottery award;
  award.set_rankaward(2);
  push(award);
  tap(*v->mBtn_Lingqujiangli);
  tap(*v->mBtn_Lingqujiangli);
  const auto claims = context.sentOf<::xp::req::GetSFLotteryAward>();
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0]->awardtype(), 3);
}

}  // namespace
}  // namespace events_test
