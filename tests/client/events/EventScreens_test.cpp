// The events and shops on the real screen manager with the pack's layouts:
// the hub's gates in order; the boss's attacks, one at a time, and its
// automatic mode with one try pending whose results alone skip playback;
// the trade office buying only what its box named; the reveal and claim of
// the wheel that turned, one draw in flight, and a forced close that stops
// a turn.
#include <gtest/gtest.h>

#include <cstdint>

#include "EventTables.h"
#include "client/controller/HuoDongController.h"
#include "client/controller/LotteryController.h"
#include "client/controller/ShopController.h"
#include "client/model/BossModel.h"
#include "client/model/BuildingModel.h"
#include "client/model/FamousModel.h"
#include "client/model/FestivalLotteryModel.h"
#include "client/model/LotteryModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ShopModel.h"
#include "client/model/SystemModel.h"
#include "client/view/building/ShangMaoFuView.h"
#include "client/view/event/ChouJiangHuoDeView.h"
#include "client/view/event/ChouJiangView.h"
#include "client/view/event/HuoDongView.h"
#include "client/view/event/JieRiChouJiangView.h"
#include "client/view/event/TaoFaDongZhuoView.h"
#include "client/view/msg/BoxFixture.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Trace.h"

namespace events_test {
namespace {

namespace q = quorvel;
using q::controller::HuoDongController;
using q::model::Model;

struct Screens : box_test::BoxFixture {
  Screens() {
    models = std::make_unique<q::model::ModelManager>(q::model::ModelRegistry{
        {"JunZhu", q::model::modelFactory<q::model::JunZhuModel>("JunZhu")},
        {"System", q::model::modelFactory<q::model::SystemModel>("System")},
        {"Military", q::model::modelFactory<q::model::MilitaryModel>("Military")},
        {"Building", q::model::modelFactory<q::model::BuildingModel>("Building")},
        {"Boss", q::model::modelFactory<q::model::BossModel>("Boss")},
        {"Famous", q::model::modelFactory<q::model::FamousModel>("Famous")},
        {"Lottery", q::model::modelFactory<q::model::LotteryModel>("Lottery")},
        {"FestivalLottery",
         q::model::modelFactory<q::model::FestivalLotteryModel>("FestivalLottery")},
        {"Shop", q::model::modelFactory<q::model::ShopModel>("Shop")}});
    context.ctx.modelsPtr = models.get();
    context.ctx.tablesPtr = &tables.tables;
    lord = models->junZhuModel();
    lord->setLevel(35);
    lord->setGold(100);
    models->systemModel()->setServerTime(1'000'000'000);
    q::controller::military::Boxes boxes;
    boxes.confirm = [this](const std::string& t, std::function<void()> ok, std::function<void()>) {
      asked.push_back(t);
      oks.push_back(std::move(ok));
    };
    boxes.simple = [this](const std::string& t) { asked.push_back(t); };
    boxes.notEnoughGold = [this](int n) { asked.push_back("gold:" + std::to_string(n)); };
    boxes.notEnoughMoney = [this](int n) { asked.push_back("money:" + std::to_string(n)); };
    huoDong = context.make<HuoDongController>();
    huoDong->setBoxes(boxes);
    lottery = context.make<q::controller::LotteryController>();
    lottery->setBoxes(boxes);
    shop = context.make<q::controller::ShopController>();
    shop->setBoxes(boxes);
  }
  ~Screens() override {
    shop.reset();
    lottery.reset();
    huoDong.reset();
  }
  void push(const google::protobuf::Message& m) { source.deliverCopy(m); }
  template <typename V>
  V* shown() {
    return dynamic_cast<V*>(views->getInStageView(V::Key).get());
  }
  void bossRunning(int64_t selfCD = 0) {
    ::xp::data::Boss b;
    b.set_id(1);
    b.set_armynum(5000);
    b.set_lefttime(3600000);
    b.set_selfcd(selfCD);
    push(b);
  }
  void readyArmy() {
    ::xp::data::General g;
    g.set_iid(1);
    g.set_tid(10001);
    g.set_level(3);
    g.set_state(1);
    g.set_armyunitpos(0);
    push(g);
    ::xp::data::ArmyUnit u;
    u.set_pos(0);
    u.set_general(1);
    u.set_armytype(1);
    u.set_armynum(100);
    push(u);
  }
  template <typename T>
  size_t sent() const {
    return context.sentOf<T>().size();
  }

  UseEventTables tables;
  std::shared_ptr<q::model::JunZhuModel> lord;
  std::shared_ptr<HuoDongController> huoDong;
  std::shared_ptr<q::controller::LotteryController> lottery;
  std::shared_ptr<q::controller::ShopController> shop;
  std::vector<std::string> asked;
  std::vector<std::function<void()>> oks;
};

TEST_F(Screens, TheHubTestsEachTilesGatesInOrder) {
  struct Case {
    int tile, level;
    bool bossRuns;
    int dailyOneOff;
    const char* answer;  // the box's text key, or what opened
  };
  for (const Case& c :
       {Case{0, 35, true, 0, "ArenaActiveTip"}, Case{1, 44, true, 0, "RobLevelLimitTip"},
        Case{1, 45, true, 0, "RobEnterTip"}, Case{2, 79, true, 0, "FamousHeroLevelLimitTip"},
        Case{3, 29, true, 0, "BossActivityLevelLimitTip"},
        Case{3, 30, false, 0, "BossActivityOpenTimeTip"}, Case{3, 30, true, 1, "BossJoinTip"},
        Case{3, 30, true, 0, "TaoFaDongZhuo"}}) {
    asked.clear();
    lord->setLevel(c.level);
    lord->set(q::model::JunZhuModel::DailyOneOff, c.dailyOneOff);
    ::xp::data::Boss b;
    b.set_id(1);
    b.set_lefttime(c.bossRuns ? 3600000 : 0);
    push(b);
    huoDong->showHuoDongView();
    advance(1000);
    auto* hub = shown<q::view::event::HuoDongView>();
    ASSERT_TRUE(hub) << c.tile;
    EXPECT_EQ(hub->huoDongEffectShown(), c.bossRuns);
    EXPECT_FALSE(hub->mBtn_JinRu->isEnabled());  // no tile chosen at each opening
    hub->setSelectedIndex(c.tile);
    EXPECT_TRUE(hub->mBtn_JinRu->isEnabled());
    huoDong->cb_onBtnHuoDongJinRu();
    advance(1000);
    const std::string expected = c.answer;
    if (expected == "TaoFaDongZhuo") {
      EXPECT_TRUE(shown<q::view::event::TaoFaDongZhuoView>());
      EXPECT_FALSE(shown<q::view::event::HuoDongView>());  // the boss screen closes the hub
      views->closeView(q::view::event::TaoFaDongZhuoView::Key);
    } else {
      ASSERT_EQ(asked.size(), 1u) << expected;
      // The box's text up to its first blank: RobLevelLimitTip fills in 45.
      const std::string text = box_test::packTexts().getText(expected);
      const size_t blank = text.find('{');
      EXPECT_EQ(asked[0].substr(0, blank), text.substr(0, blank)) << expected;
      if (blank != std::string::npos) {
        EXPECT_NE(asked[0].find("45"), std::string::npos);
      }
      views->closeView(q::view::event::HuoDongView::Key);
    }
    advance(1000);
  }
}

// The boss's ranking keeps a row for each shown rank and no other: rows of
// ranks outside it are dropped with a trace line, so pushes of ever new
// ranks do not pile up rows.
TEST_F(Screens, TheBossRankingKeepsOnlyTheRanksItShows) {
  platform::runtime::TraceCapture traces;
  struct Case {
    int rank;
    bool kept;
  } cases[] = {{1, true},         {q::model::BossModel::RankLines, true},      {0, false},
               {-1, false},       {q::model::BossModel::RankLines + 1, false}, {INT32_MAX, false},
               {INT32_MIN, false}};
  auto boss = models->bossModel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    traces.clear();
    ::xp::data::Boss b;
    b.set_id(1);
    auto* p = b.add_players();
    p->set_rank(c.rank);
    p->set_username("lord");
    push(b);
    const auto row = boss->getSubModel(q::model::BossModel::getPlayerFightInfoSubModelName(c.rank));
    EXPECT_EQ(row != nullptr, c.kept);
    EXPECT_EQ(traces.contains("ranking rows of a rank outside"), !c.kept);
  }
  // A thousand pushes of new ranks: the rows stay those of the shown ranks.
  for (int n = 0; n < 1000; ++n) {
    ::xp::data::Boss b;
    b.add_players()->set_rank(100 + n);
    push(b);
  }
  EXPECT_LE(boss->getSubModels(q::model::BossModel::SubModelType_BossActivityPlayer).size(),
            static_cast<size_t>(q::model::BossModel::RankLines));
}

TEST_F(Screens, BossAttacksGoOneAtATimeAndOnlyAutomaticResultsSkipPlayback) {
  readyArmy();
  bossRunning();
  huoDong->showTaoFaDongZhuoView();
  advance(1000);
  auto* boss = shown<q::view::event::TaoFaDongZhuoView>();
  ASSERT_TRUE(boss);
  EXPECT_EQ(sent<::xp::req::AttentionBoss>(), 1u);
  // A hand attack closes the screen for the fight; a second press sends nothing.
  huoDong->attackBoss(false);
  huoDong->attackBoss(false);
  EXPECT_EQ(sent<::xp::req::AttackBoss>(), 1u);
  EXPECT_FALSE(huoDong->isAutoAttackBoss());  // its result is played
  advance(1000);
  EXPECT_FALSE(shown<q::view::event::TaoFaDongZhuoView>());
  EXPECT_TRUE(huoDong->needReopenBossView());
  bossRunning();  // the boss's state is no answer to the attack: still one in flight
  huoDong->attackBoss(false);
  EXPECT_EQ(sent<::xp::req::AttackBoss>(), 1u);
  ::xp::data::FightResult fight;  // its fight is the answer
  fight.set_user1(lord->id());
  push(fight);
  huoDong->showViewsForBattleEnd();
  advance(1000);
  boss = shown<q::view::event::TaoFaDongZhuoView>();
  ASSERT_TRUE(boss);
  // Automatic mode: the box names record 1's cost; its OK starts the tries.
  huoDong->askAutoMode();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("25"), std::string::npos);
  oks[0]();
  advance(200);
  EXPECT_EQ(sent<::xp::req::AttackBoss>(), 2u);
  EXPECT_EQ(context.sentOf<::xp::req::AttackBoss>()[1]->isauto(), 1);
  EXPECT_TRUE(huoDong->isAutoAttackBoss());
  // The cooldown's stops while the attack is unanswered add nothing.
  boss->cdCounter()->setLeftTime(500);
  boss->cdCounter()->stop();
  advance(3000);
  EXPECT_EQ(sent<::xp::req::AttackBoss>(), 2u);
  huoDong->showViewsForBattleEnd();  // the result shown and closed
  EXPECT_FALSE(huoDong->isAutoAttackBoss());
  EXPECT_TRUE(huoDong->autoModeOn());
  // A restart ends the mode and every pending flag.
  huoDong->reset();
  EXPECT_FALSE(huoDong->autoModeOn());
  EXPECT_FALSE(huoDong->needReopenBossView());
}

TEST_F(Screens, TheTradeOfficeBuysOnlyWhatItsBoxNamed) {
  ::xp::data::Shop s;
  s.set_cd(1'000'060'000);
  s.set_item1(1);  // 6061 x2 for 30 gold
  s.set_item2(2);  // a general for 500 money
  push(s);
  lord->set(q::model::JunZhuModel::Money, 1000.0);
  views->openView(q::view::building::ShangMaoFuView::Key, nullptr, nullptr, nullptr);
  advance(1000);
  auto* v = shown<q::view::building::ShangMaoFuView>();
  ASSERT_TRUE(v);
  shop->updateShangMaoFuView();
  v->setSelectedIndex(0);
  EXPECT_TRUE(q::view::isPaid(*v->mBtn_GouMai));  // priced in gold
  shop->cb_onBtnBuy();
  ASSERT_EQ(asked.size(), 1u);
  // The server draws slot 1 anew while the box is open: nothing is bought.
  ::xp::data::Shop refreshed;
  refreshed.set_item1(3);
  push(refreshed);
  oks[0]();
  EXPECT_EQ(sent<::xp::req::BuyShopItem>(), 0u);
  v->setSelectedIndex(1);
  EXPECT_FALSE(q::view::isPaid(*v->mBtn_GouMai));  // priced in money
  shop->cb_onBtnBuy();
  ASSERT_EQ(oks.size(), 2u);
  oks[1]();
  ASSERT_EQ(sent<::xp::req::BuyShopItem>(), 1u);
  EXPECT_EQ(context.sentOf<::xp::req::BuyShopItem>()[0]->index(), 2);
}

// Both wheels show their general prize as the pack's small head of figure
// 999, the picture they preload.
TEST_F(Screens, BothWheelsShowTheirGeneralPrizeAsTheSmallHead) {
  ::xp::data::Lottery l;
  l.set_lefttimes(1);
  push(l);
  ::xp::data::FestivalLottery f;
  f.set_enable(1);
  push(f);
  lottery->showChouJiangView();
  lottery->showJieRiChouJiangView();
  advance(1000);
  auto* festival = shown<q::view::event::JieRiChouJiangView>();
  auto* wheel = shown<q::view::event::ChouJiangView>();
  ASSERT_TRUE(festival && wheel);
  EXPECT_EQ(wheel->mImg_6->sourceName(), "uiHead_999");
  EXPECT_EQ(festival->mImg_6->sourceName(), "uiHead_999");
}

TEST_F(Screens, TheRevealClaimsTheWheelThatTurnedAndAForcedCloseStopsATurn) {
  ::xp::data::Lottery l;
  l.set_lefttimes(1);
  push(l);
  ::xp::data::FestivalLottery f;
  f.set_enable(1);
  f.set_times(0);
  push(f);
  lottery->showChouJiangView();
  lottery->showJieRiChouJiangView();
  advance(1000);
  auto* festival = shown<q::view::event::JieRiChouJiangView>();
  ASSERT_TRUE(festival && shown<q::view::event::ChouJiangView>());
  // One draw in flight per wheel: the second press sends nothing.
  lottery->festivalLottery();
  lottery->festivalLottery();
  lottery->lottery();
  lottery->lottery();
  EXPECT_EQ(sent<::xp::req::FestivalLottery>(), 1u);
  EXPECT_EQ(sent<::xp::req::Lottery>(), 1u);
  ::xp::data::FestivalLottery drawn;
  drawn.set_times(1);
  drawn.mutable_award()->set_iid(7);
  drawn.mutable_award()->set_iron(300);
  push(drawn);
  EXPECT_TRUE(festival->isLottering());
  festival->close();  // refused while turning
  advance(6000);
  auto* reveal = shown<q::view::event::ChouJiangHuoDeView>();
  ASSERT_TRUE(reveal);
  EXPECT_EQ(reveal->awardName(), "300");
  lottery->cb_onBtnWanCheng();
  ASSERT_EQ(sent<::xp::req::GetFestivalLotteryAward>(), 1u);
  EXPECT_EQ(sent<::xp::req::GetLotteryAward>(), 0u);
  // The activity wheel's award turns its wheel; every screen closed at once
  // stops the turn and leaves the award pending.
  ::xp::data::Lottery won;
  won.set_lefttimes(0);
  won.mutable_award()->set_iid(9);
  won.mutable_award()->set_gold(5);
  push(won);
  auto* wheel = shown<q::view::event::ChouJiangView>();
  ASSERT_TRUE(wheel && wheel->isLottering());
  views->batchCloseView(q::Constants::ViewBatchClose_FORCE);
  advance(1000);
  EXPECT_FALSE(shown<q::view::event::ChouJiangView>());
  EXPECT_TRUE(models->lotteryModel()->awardModel());
}

}  // namespace
}  // namespace events_test
