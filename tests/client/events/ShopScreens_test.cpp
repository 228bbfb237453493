// The score exchange, a tier's gift contents and the operator's screens on
// the real screen manager with the pack's layouts: the score offers as the
// server sends them, the exchange's checks in order and its box honoured
// only for what it named, once per press; where each content of a gift
// pack shows; the data-pack badge half a second after the bag changes;
// the first-payment tip; a refused voucher exchange said in a box.
#include <gtest/gtest.h>

#include "EventTables.h"
#include "client/controller/CUController.h"
#include "client/controller/CashController.h"
#include "client/controller/ItemController.h"
#include "client/controller/ShopController.h"
#include "client/controller/item/ItemSync.h"
#include "client/model/BuildingModel.h"
#include "client/model/CashGiftModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ScoreShopModel.h"
#include "client/model/ShopModel.h"
#include "client/model/SystemModel.h"
#include "client/view/PaidMark.h"
#include "client/view/item/LiuLiangDuiHuanView.h"
#include "client/view/msg/BoxFixture.h"
#include "client/view/shop/ChongZhiShuoMingView.h"
#include "client/view/shop/ChongZhiZhiFuView.h"
#include "client/view/shop/JiFenDuiHuanView.h"
#include "client/view/shop/MainLiuLiangView.h"
#include "client/xp/Messages.h"

namespace events_test {
namespace {

namespace q = quorvel;
using q::controller::CashController;
using q::model::JunZhuModel;
using q::view::shop::JiFenDuiHuanView;

// Each section is a name, a line of typed columns, then its rows. Several rows sit on an edge the
// tests probe: pack 6014 holds eight contents, 6015 pairs two contents with one count, 6016 holds
// none, and the first tier's window is 3600 seconds. Changing a number here changes the results
// expected below.
std::string shopTables() {
  return cfg({
      "<score>",
      "[id:int,refreshCost:int]",
      "{1;2000}",
      "<general>",
      "[id:int,name:String,figure:int,quality:int,type:int,force:int,brains:int,command:int]",
      "{10001;Guan;12;4;1;90;40;80}",
      "{10002;Zhang;13;4;1;88;30;70}",
      "<initValue>",
      "[id:int,generalNum:int]",
      "{0;10}",
      "<item>",
      "[id:int,name:String,icon:int,quality:int,pile:int,canUse:int,getItem:int,numItem]",
      "{6001;Token;3017;2;99;0;0;[]}",
      "{6002;Writ;3016;3;99;1;13;[]}",
      "{6003;Iron;14;1;99;0;0;[]}",
      "{6061;Traffic50;8;3;1;1;14;[50]}",
      "{6062;Traffic100;9;4;1;1;14;[100]}",
      "{6011;Pack1;3036;2;1;1;4;[[6003],[7]]}",
      "{6014;Pack8;3040;5;1;1;4;[[6001,6002,6003,6001,6002,6003,6001,6002],[1,2,3,4,5,6,7,8]]}",
      "{6015;Uneven;3040;5;1;1;4;[[6001,6002],[1]]}",
      "{6016;Empty;3040;5;1;1;4;[[],[]]}",
      "<cashGift>",
      "[cash:int,time:int,gift]",
      "{100;3600;[6014,6011]}",
      "{500;3600;[6011,6011]}",
  });
}

// Shared setup for the tests below. Boxes are recorded instead of shown, so a test chooses when OK
// is pressed and can push server data between the question and the answer.
struct ShopScreens : box_test::BoxFixture {
  ShopScreens() {
    models = std::make_unique<q::model::ModelManager>(q::model::ModelRegistry{
        {"JunZhu", q::model::modelFactory<JunZhuModel>("JunZhu")},
        {"System", q::model::modelFactory<q::model::SystemModel>("System")},
        {"Military", q::model::modelFactory<q::model::MilitaryModel>("Military")},
        {"Building", q::model::modelFactory<q::model::BuildingModel>("Building")},
        {"ItemSystem", q::model::modelFactory<q::model::ItemSystemModel>("ItemSystem")},
        {"CashGift", q::model::modelFactory<q::model::CashGiftModel>("CashGift")},
        {"Shop", q::model::modelFactory<q::model::ShopModel>("Shop")},
        {"ScoreShop", q::model::modelFactory<q::model::ScoreShopModel>("ScoreShop")}});
    // The context gets its models and tables before the first controller is made from it, so a
    // controller that reads them on construction finds them.
    context.ctx.modelsPtr = models.get();
    context.ctx.tablesPtr = &tables;
    lord = models->junZhuModel();
    // Server time in milliseconds. The cd and CreateTime values in the tests are offsets from this
    // number, so they must move with it.
    models->systemModel()->setServerTime(1'000'000'000);
    // A confirm box adds to both lists, the other boxes to asked alone, so the same box can have a
    // different index in each. In the refresh test asked[1] belongs to oks[0], because a money box
    // came first. The cancel callback is dropped.
    boxes.confirm = [this](const std::string& t, std::function<void()> ok, std::function<void()>) {
      asked.push_back(t);
      oks.push_back(std::move(ok));
    };
    boxes.simple = [this](const std::string& t) { asked.push_back(t); };
    boxes.notEnoughMoney = [this](int n) { asked.push_back("money:" + std::to_string(n)); };
    shop = context.make<q::controller::ShopController>();
    shop->setBoxes(boxes);
    shop->setNotEnoughScore([this](int n) { asked.push_back("score:" + std::to_string(n)); });
  }
  // The controllers go first, while the tables, the recorded lists their boxes write to and the
  // base fixture's objects are still alive.
  ~ShopScreens() override {
    shop.reset();
    cash.reset();
    cu.reset();
    item.reset();
  }
  void push(const google::protobuf::Message& m) { source.deliverCopy(m); }
  template <typename V>
  V* shown() {
    // Null when no such view is on the stage or when it has another type, so the result serves
    // both to check that a screen opened and that it did not. The raw pointer does not keep the
    // view alive.
    return dynamic_cast<V*>(views->getInStageView(V::Key).get());
  }
  // Entries are {index, tid, stren, price}. Each field is set even when it is 0, so a zero travels
  // as a present value and not as a missing one. The cd is left unset; a test that needs it sets
  // it on the result.
  static ::xp::data::ScoreShop offers(std::initializer_list<std::array<int, 4>> entries) {
    ::xp::data::ScoreShop m;
    for (const auto& [index, tid, stren, price] : entries) {
      auto* e = m.add_items();
      e->set_index(index);
      e->set_tid(tid);
      e->set_stren(stren);
      e->set_price(price);
    }
    return m;
  }
  JiFenDuiHuanView* openExchange() {
    shop->showJiFenDuiHuanView();
    // Gives the screen a second to reach the stage before it is looked up. The countdown test
    // depends on this second too.
    advance(1000);
    return shown<JiFenDuiHuanView>();
  }
  // Generals held against the office's places (level 1 gives the table's 10).
  void generalsHeld(int n) {
    // Only adds generals. A caller that wants an exact number on a second call must reset the
    // military model first, as the exchange test does for each case.
    auto military = models->militaryModel();
    for (int i = 0; i < n; ++i) {
      auto g = q::model::Model::create<q::model::GeneralModel>(
          q::model::MilitaryModel::getGeneralSubModelName(100 + i));
      g->set(q::model::GeneralModel::Tid, 10001);
      military->addSubModel(q::model::MilitaryModel::SubModelType_General, g);
    }
  }

  // Declared before use, which keeps a pointer to it. Members are destroyed in reverse order, so
  // the tables outlive that pointer.
  q::utils::DataTable tables{shopTables()};
  q::model::TableSource::Use use{&tables, &box_test::packTexts()};
  std::shared_ptr<JunZhuModel> lord;
  q::controller::military::Boxes boxes;
  std::shared_ptr<q::controller::ShopController> shop;
  std::shared_ptr<CashController> cash;
  std::shared_ptr<q::controller::CUController> cu;
  std::shared_ptr<q::controller::ItemController> item;
  std::vector<std::string> asked;
  std::vector<std::function<void()>> oks;
};

// The pushes build on one another in a single model, so the checks at the end read the sum of them
// all. An offer with index n is listed at position n - 1.
TEST_F(ShopScreens, ScoreOffersAreKeptUnderTheirIndexAndOnlyOneToSixAreListed) {
  auto model = models->scoreShopModel();
  ::xp::data::ScoreShop first = offers({{1, 10001, 2, 500}, {2, 10002, 0, 700}});
  // Only this message carries a cd. That it still reads the same after four more offers shows that
  // a push without one leaves it alone.
  first.set_cd(1'000'060'000);
  push(first);
  // Only the fourth offer: cd and the others stay.
  push(offers({{4, 10002, 1, 900}}));
  // The same index twice: the later entry's fields win.
  push(offers({{2, 10001, 3, 100}, {2, 10002, 4, 200}}));
  // No index, and one past the list: kept, never listed, and no crash.
  ::xp::data::ScoreShop odd;
  // With no index set the getter gives protobuf's default of 0, which is why this offer is later
  // found under scoreShopItem_0.
  odd.add_items()->set_tid(10001);
  auto* past = odd.add_items();
  past->set_index(7);
  past->set_tid(10002);
  push(odd);
  EXPECT_EQ(model->cd(), 1'000'060'000);
  const auto list = model->scoreShopItemsLC();
  ASSERT_TRUE(list[0] && list[1] && list[3]);
  EXPECT_EQ(list[0]->tid(), 10001);
  EXPECT_EQ(list[1]->tid(), 10002);
  EXPECT_EQ(list[1]->stren(), 4);
  EXPECT_EQ(list[1]->price(), 200);
  EXPECT_EQ(list[3]->price(), 900);
  // Positions 2, 4 and 5 stand for indexes 3, 5 and 6, which no push named. The offer with index 7
  // must not spill into them.
  EXPECT_FALSE(list[2] || list[4] || list[5]);
  EXPECT_TRUE(model->getSubModel("scoreShopItem_0"));
  EXPECT_TRUE(model->getScoreShopItemMdoel(7));
  // A present 0 deletes the key, which then reads 0.
  push(offers({{1, 0, 0, 0}}));
  // The offer's model survives being zeroed, so callers test its tid for 0 and not only the
  // pointer for null.
  EXPECT_EQ(model->getScoreShopItemMdoel(1)->tid(), 0);
}

TEST_F(ShopScreens, TheExchangeTestsInOrderAndBuysOnlyWhatItsBoxNamedOncePerPress) {
  // Three kinds of list position come from this push: 0 and 4 hold a general, 1 holds an offer
  // whose tid is 0, and 2, 3 and 5 hold no offer at all.
  push(offers({{1, 10001, 2, 500}, {2, 0, 0, 0}, {5, 10002, 1, 800}}));
  auto* v = openExchange();
  ASSERT_TRUE(v);
  EXPECT_TRUE(q::view::isPaid(*v->mBtn_DuiHuan));
  EXPECT_TRUE(q::view::isPaid(*v->mBtn_ShuaXin));
  // The list has its six places however many offers the server sent, here three.
  EXPECT_EQ(v->offers().size(), 6u);
  EXPECT_FALSE(v->countdownShown());  // no cd: hidden
  struct Case {
    const char* what;
    int selected;  // list position
    int generals;  // held, against 10 places
    int64_t score;
    std::string expected;  // the box asked, empty for none
  };
  // Offer 1 costs 500, so 499 and 500 are the two sides of the score check. In the capacity case
  // both checks would fail, with 10 of 10 places taken and 100 of 500 score, and only the capacity
  // box may appear. Guan is the name of template 10001, which the confirm box must contain.
  const Case cases[] = {
      {"no selection", -1, 0, 5000, ""},
      {"an offer without a general", 1, 0, 5000, ""},
      {"a position without an offer", 2, 0, 5000, ""},
      {"capacity first, even with too little score", 0, 10, 100, "RecruitOffice"},
      {"too little score", 0, 0, 499, "score:500"},
      {"a score equal to the price passes", 0, 0, 500, "Guan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the previous case's generals. Without it the ten from the capacity case would also
    // block the two score cases after it.
    models->militaryModel()->reset();
    generalsHeld(c.generals);
    lord->set(JunZhuModel::Score, c.score);
    asked.clear();
    oks.clear();
    v->setSelectedIndex(c.selected);
    shop->cb_onBtnScoreBuy();
    if (c.expected.empty()) {
      EXPECT_TRUE(asked.empty());
      continue;
    }
    ASSERT_EQ(asked.size(), 1u);
    if (c.expected == "RecruitOffice")
      EXPECT_EQ(asked[0], box_test::packTexts().getText("RecruitOffice_CapacityLimited"));
    else
      EXPECT_NE(asked[0].find(c.expected), std::string::npos) << asked[0];
  }
  // The box asked last names offer 1; a second press asks again.
  shop->cb_onBtnScoreBuy();
  // One OK is left from the last case and one comes from the extra press, so asking again is
  // allowed while nothing has been sent yet.
  ASSERT_EQ(oks.size(), 2u);
  oks[0]();
  // The first OK has sent the purchase and it is still unanswered, so this one must send nothing.
  oks[1]();
  auto sent = context.sentOf<::xp::req::BuyScoreShopItem>();
  ASSERT_EQ(sent.size(), 1u);  // one in flight
  EXPECT_EQ(sent[0]->index(), 1);
  EXPECT_FALSE(v->mBtn_DuiHuan->isEnabled());
  // The offers as they were are no answer; its own answer, the offer gone,
  // settles it. The fifth offer is bought by its index, not its position,
  // unless the server draws it anew while its box is open.
  push(offers({{1, 10001, 2, 500}}));
  EXPECT_FALSE(v->mBtn_DuiHuan->isEnabled());
  push(offers({{1, 0, 0, 0}}));
  EXPECT_TRUE(v->mBtn_DuiHuan->isEnabled());
  // Enough for offer 5 at 800 and also at its later price of 1200, so the score check stays out of
  // what follows.
  lord->set(JunZhuModel::Score, 5000);
  v->setSelectedIndex(4);
  shop->cb_onBtnScoreBuy();
  ASSERT_EQ(oks.size(), 3u);
  // The box named a price of 800 and the offer now costs 1200. Its OK must not buy at a price the
  // player never saw, so the count of purchases stays at the one made for offer 1.
  push(offers({{5, 10002, 1, 1200}}));
  oks[2]();
  EXPECT_EQ(context.sentOf<::xp::req::BuyScoreShopItem>().size(), 1u);
  // A fresh press names the new price, and its OK goes through.
  shop->cb_onBtnScoreBuy();
  ASSERT_EQ(oks.size(), 4u);
  oks[3]();
  sent = context.sentOf<::xp::req::BuyScoreShopItem>();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]->index(), 5);
}

TEST_F(ShopScreens, TheExchangeRefreshesForMoneyAfterItsBoxAndShowsTheCountdown) {
  ::xp::data::ScoreShop m;
  m.set_cd(1'000'000'000 + 26 * 3600000LL);  // more than a day: hours above 24
  push(m);
  auto* v = openExchange();
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->countdownShown());
  // Opening the screen took a second, so a little under 26 hours remain, about 25:59:59. A display
  // that took whole days out of the hours would start with 01.
  EXPECT_EQ(v->mLabel_DaoJiShi->text().substr(0, 3), "25:");
  lord->set(JunZhuModel::Money, 1999.0);
  shop->cb_onBtnScoreRefresh();
  // One short of the refresh cost. The box is told the full cost of 2000, not the missing 1, and
  // no OK is recorded.
  ASSERT_EQ(asked, std::vector<std::string>{"money:2000"});
  lord->set(JunZhuModel::Money, 2000.0);
  shop->cb_onBtnScoreRefresh();
  ASSERT_EQ(oks.size(), 1u);
  EXPECT_NE(asked[1].find("2000"), std::string::npos);
  // The refresh request goes out on OK; the press itself only asks.
  oks[0]();
  EXPECT_EQ(context.sentOf<::xp::req::RefreshScoreShop>().size(), 1u);
  // A cd in the past hides the countdown.
  m.set_cd(1);
  push(m);
  EXPECT_FALSE(v->countdownShown());
}

// Expected entries are {place, tid, count}, with places counted from 0. Places 0 to 5 take the
// contents in order and place 6 takes the last one.
TEST_F(ShopScreens, AGiftPacksContentsShowAllButTheLastFirstAndTheLastInTheSeventh) {
  using E = CashController::GiftEntry;
  struct Case {
    int gift;
    std::optional<std::vector<E>> entries;
  };
  // A single content goes straight to place 6, as in 6011. Of the eight in 6014 the first six fill
  // places 0 to 5 and the eighth takes place 6, so the seventh, 6001 with count 7, is not listed.
  // Packs that cannot be laid out give no value rather than an empty list.
  const Case cases[] = {
      {6011, std::vector<E>{{6, 6003, 7}}},
      {6014, std::vector<E>{{0, 6001, 1},
                            {1, 6002, 2},
                            {2, 6003, 3},
                            {3, 6001, 4},
                            {4, 6002, 5},
                            {5, 6003, 6},
                            {6, 6002, 8}}},
      {6015, std::nullopt},  // two contents, one count
      {6016, std::nullopt},  // none: no last to show
      {6061, std::nullopt},  // no gift pack
      {9999, std::nullopt},  // no record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gift);
    EXPECT_EQ(CashController::giftEntries(c.gift), c.entries);
  }
}

TEST_F(ShopScreens, ATiersContentsScreenShowsItsFirstGiftAndTheTimeLeftInItsWindow) {
  cash = context.make<CashController>();
  cash->setBoxes(boxes);
  // Reached one second after its window: the first gift still shows, at 00:00:00.
  lord->set(JunZhuModel::CreateTime, int64_t{1'000'000'000 - 3'601'000});
  ::xp::data::CashGift reached;
  reached.set_time1(3601);
  push(reached);
  // For a tier reached late the model gives the second gift, 6011. The contents screen opened next
  // still lists the first, 6014.
  EXPECT_EQ(models->cashGiftModel()->getGift(0, 3601), 6011);
  cash->cb_onBtnChaKan(0);
  advance(1000);
  auto* v = shown<q::view::shop::ChongZhiShuoMingView>();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->nameShown(0), "Token");
  EXPECT_EQ(v->countShown(5), "x6");
  // Place 6 holds the pack's eighth content, 6002 with count 8, not its seventh.
  EXPECT_EQ(v->nameShown(6), "Writ");
  EXPECT_EQ(v->countShown(6), "x8");
  EXPECT_EQ(v->leftTimeShown(), "00:00:00");
  // A tier beyond the table opens nothing.
  views->closeView(q::view::shop::ChongZhiShuoMingView::Key);
  // The earlier screen has to be gone from the stage, or the last check would find it and blame
  // the wrong tap.
  advance(1000);
  // The table has two tiers, so this position has no row.
  cash->cb_onBtnChaKan(3);
  advance(1000);
  EXPECT_FALSE(shown<q::view::shop::ChongZhiShuoMingView>());
}

TEST_F(ShopScreens, TheBadgeFollowsTheBagHalfASecondAfterEachChange) {
  cu = context.make<q::controller::CUController>();
  auto items = models->findModelAs<q::model::ItemSystemModel>("ItemSystem");
  namespace sync = q::controller::item;
  ::xp::data::Bag bag;
  // The bag lists instance ids by cell. The items themselves arrive later through applyItem.
  bag.add_items(1);
  bag.add_items(2);
  sync::applyBag(*items, bag);
  // Does not call updateMainLiuLiangView, yet the badge still follows, so an arriving item alone
  // is enough. Spending below makes the call itself after the removal.
  auto add = [&](int64_t iid, int tid, int pos) {
    ::xp::data::Item m;
    m.set_iid(iid);
    m.set_tid(tid);
    m.set_bag(1);
    m.set_pos(pos);
    m.set_pile(1);
    sync::applyItem(*items, m);
  };
  auto spend = [&](int64_t iid) {
    ::xp::data::Item m;
    m.set_iid(iid);
    // A tid of 0 takes the item out of the bag.
    m.set_tid(0);
    sync::applyItem(*items, m);
    cu->updateMainLiuLiangView();
  };
  cu->showMainLiuLiangView();
  advance(1000);
  auto* v = shown<q::view::shop::MainLiuLiangView>();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->shownValue(), 0);
  add(1, 6061, 1);
  add(2, 6062, 2);
  advance(400);
  EXPECT_EQ(v->shownValue(), 0);  // not yet
  advance(200);
  // Packs of 50 and 100 are held and the badge shows 100: the larger one, not the sum of 150. Once
  // the 100 is spent it falls back to 50.
  EXPECT_EQ(v->shownValue(), 100);
  EXPECT_TRUE(v->mImg_LiuLiang->visible && v->mLabel_TiShi->visible && v->mPanel_Di->visible);
  spend(2);
  advance(600);
  EXPECT_EQ(v->shownValue(), 50);
  spend(1);
  advance(600);
  EXPECT_EQ(v->shownValue(), 0);
  EXPECT_FALSE(v->mImg_LiuLiang->visible || v->mLabel_TiShi->visible || v->mLabel_TiShi1->visible ||
               v->mPanel_Di->visible);
  // Three calls in quick succession: three runs, the last deciding.
  cu->updateMainLiuLiangView();
  advance(100);
  // The message is reused: its first cell now names item 3, while the second still names the spent
  // item 2.
  bag.set_items(0, 3);
  sync::applyBag(*items, bag);
  add(3, 6062, 1);
  advance(100);
  cu->updateMainLiuLiangView();
  advance(450);
  EXPECT_EQ(v->shownValue(), 100);
}

TEST_F(ShopScreens, ThePaymentMethodsFollowTheGoldAndTipOnlyALordWhoNeverRecharged) {
  cu = context.make<q::controller::CUController>();
  cu->setBoxes(boxes);
  lord->setGold(500);
  cu->showChongZhiZhiFuView();
  advance(1000);
  auto* v = shown<q::view::shop::ChongZhiZhiFuView>();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->mLabel_ShuLiang->text(), "500");
  lord->setGold(620);
  // Read without advancing the clock, so the label must follow the gold at once.
  EXPECT_EQ(v->mLabel_ShuLiang->text(), "620");
  v->onBtnLianTong();
  // The lord holds 620 gold and is still tipped. The tip depends on AccGold, which is unset here,
  // and not on the gold in hand.
  ASSERT_EQ(asked, std::vector<std::string>{box_test::packTexts().getText("FirstPay")});
  lord->set(JunZhuModel::AccGold, int64_t{100});
  v->onBtnZhiFuBao();
  // Still just the earlier tip: with AccGold at 100 another payment method adds no box.
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(context.sent.empty());  // no payment starts here
}

TEST_F(ShopScreens, ARefusedVoucherExchangeKeepsTheScreenAndADoneOneSaysSoInTheVouchersPlace) {
  item = context.make<q::controller::ItemController>();
  item->setBoxes(boxes);
  auto items = models->findModelAs<q::model::ItemSystemModel>("ItemSystem");
  ::xp::data::Bag bag;
  bag.add_items(7);
  q::controller::item::applyBag(*items, bag);
  ::xp::data::Item voucher;
  voucher.set_iid(7);
  voucher.set_tid(6061);
  voucher.set_bag(1);
  voucher.set_pos(1);
  voucher.set_pile(1);
  q::controller::item::applyItem(*items, voucher);
  item->showLiuLiangDuiHuan(items->getItemModel(7));
  advance(1000);
  auto* v = shown<q::view::item::LiuLiangDuiHuanView>();
  ASSERT_TRUE(v);
  ::xp::data::UseChinaUnicomItemResult refused;
  // In this message 1 is the refusal and 0, used further down, is success.
  refused.set_success(1);
  push(refused);
  ASSERT_EQ(asked,
            std::vector<std::string>{box_test::packTexts().getText("ChinaMobilItemFailTip")});
  // After a refusal the same voucher stays chosen and its name stays on screen, so the player can
  // try again.
  EXPECT_EQ(item->voucher(), items->getItemModel(7));
  EXPECT_FALSE(v->mLabel_ChengGongTiShi->visible);
  EXPECT_FALSE(v->mLabel_Name->text().empty());
  // Done: the voucher is spent, the number and the exchange close, and the
  // success text stands where the voucher stood, above the number.
  v->mTextinput_HaoMa->setText("13001001234");
  ::xp::data::UseChinaUnicomItemResult done;
  done.set_success(0);
  push(done);
  EXPECT_TRUE(v->mLabel_ChengGongTiShi->visible);
  EXPECT_EQ(v->mLabel_Name->text(), "");
  EXPECT_EQ(v->mLabel_ShuoMing->text(), "");
  EXPECT_EQ(v->mImg_Icon->sourceName(), "");
  EXPECT_EQ(v->mTextinput_HaoMa->text(), "");
  EXPECT_FALSE(v->mTextinput_HaoMa->isEnabled());
  EXPECT_FALSE(v->mBtn_DuiHuan->isEnabled());
  // All three rectangles are measured against the same control, which makes their y values
  // comparable.
  const auto said = v->mLabel_ChengGongTiShi->getBounds(v->control().get());
  const auto place = v->mPanel_Border->getBounds(v->control().get());
  const auto number = v->mTextinput_HaoMa->getBounds(v->control().get());
  // The text must lie within the border's height, top and bottom, and end strictly above the
  // number field.
  EXPECT_GE(said.y, place.y);
  EXPECT_LE(said.y + said.height, place.y + place.height);
  EXPECT_LT(said.y + said.height, number.y);
}

}  // namespace
}  // namespace events_test
