// The city in the started client on the sample pack: what an upgrade offers
// and when it goes, the harvest button's time and cap, taps through the
// buildings' pictures, and the countdowns of the office and the school.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StartedGame.h"
#include "client/controller/BuildingController.h"
#include "client/controller/FakeMessageSource.h"
#include "client/controller/MessageController.h"
#include "client/controller/ResController.h"
#include "client/controller/ScienceController.h"
#include "client/controller/SystemController.h"
#include "client/model/BuildingModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/ScienceModel.h"
#include "client/model/SystemModel.h"
#include "client/objects/PopNumber.h"
#include "client/scenes/MainMapScene.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/view/ViewManager.h"
#include "client/view/building/GuanFuView.h"
#include "client/view/building/XueFuView.h"
#include "client/view/main/MainSourceBarView.h"
#include "client/view/military/BingYingView.h"
#include "client/view/military/XiWuChangView.h"
#include "client/view/military/ZhaoXianFuView.h"
#include "client/view/msg/TiShiView.h"
#include "client/xp/Messages.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Label.h"

namespace quorvel {
namespace {

using controller::BuildingController;
using utils::StringFomart;

constexpr int64_t kNow = 1'800'000'000'000;
constexpr int kHouse = 3, kFarm = 6, kWall = 2, kOffice = 1, kSchool = 16, kStore = 17;

struct CityTest : testing::StartedGame {
  CityTest() {
    if (!game || !game->controllerManager()) return;
    game->context().send = [this](const google::protobuf::Message& m) {
      std::shared_ptr<google::protobuf::Message> copy(m.New());
      copy->CopyFrom(m);
      messages.push_back(std::move(copy));
      return true;
    };
    game->modelManager()->systemModel()->setServerTime(kNow);
  }
  BuildingController& building() { return *game->controllerManager()->buildingController(); }
  controller::ResController& res() { return *game->controllerManager()->resController(); }
  model::JunZhuModel& lord() { return *game->modelManager()->junZhuModel(); }
  int64_t now() { return game->modelManager()->systemModel()->serverTime(); }
  std::string text(const char* key) { return game->context().texts().getText(key); }
  bool inStage(const std::string& key) { return game->viewManager()->isViewInStage(key); }
  template <typename V>
  V* onStage() {
    return dynamic_cast<V*>(game->viewManager()->getInStageView(V::Key).get());
  }
  view::msg::TiShiView* box() { return onStage<view::msg::TiShiView>(); }
  void pressOk() {
    ASSERT_TRUE(box());
    box()->mBtn_Ok->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
    advance(600);
  }
  template <typename T>
  std::vector<std::shared_ptr<T>> sentOf() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& m : messages)
      if (auto t = std::dynamic_pointer_cast<T>(m)) out.push_back(t);
    return out;
  }

  void levels(const std::map<int, int>& of) {
    ::xp::data::Building m;
    for (const auto& [id, lv] : of) {
      m.add_buildings(id);
      m.add_levels(lv);
    }
    building().onDataBuilding(m);
  }
  struct Queue {
    int index;
    bool active;
    int64_t finish;
    int building;
  };
  void queues(const std::vector<Queue>& of) {
    ::xp::data::BuildQueue m;
    for (const auto& q : of) {
      m.add_indies(q.index);
      m.add_actives(q.active ? 1 : 0);
      m.add_finishtime(q.finish);
      m.add_buildids(q.building);
    }
    building().onDataBuildQueue(m);
  }
  // The city shown, its pictures faded in.
  scenes::MainMapScene& showCity() {
    building().showMainScene();
    advance(2500);
    return *building().mainMapScene();
  }
  void tapAt(platform::display::Point global, int64_t holdMs = 16, double moveX = 0) {
    auto& stage = platform::display::DisplayFramework::current()->stage();
    const int64_t t = runtime.clock().nowMs();
    stage.processTouch(7, platform::display::TouchPhase::Began, global.x, global.y, t);
    if (moveX != 0) {
      advance(holdMs);
      for (int i = 1; i <= 5; ++i)
        stage.processTouch(7, platform::display::TouchPhase::Moved, global.x + moveX * i / 5,
                           global.y, runtime.clock().nowMs());
    }
    advance(holdMs);
    stage.processTouch(7, platform::display::TouchPhase::Ended, global.x + moveX, global.y,
                       runtime.clock().nowMs());
    advance(1000);
  }
  std::vector<std::shared_ptr<google::protobuf::Message>> messages;
  testing::FakeMessageSource source;
};

// An upgrade takes a free queue; with none it offers the first closed one
// for its price, and with every queue open and busy it only says so.
TEST_F(CityTest, AnUpgradeTakesAFreeQueueOrOffersTheClosedOneOrSaysAllAreBusy) {
  levels({{kFarm, 3}});
  lord().setIron(5000);
  lord().set(model::JunZhuModel::Gold, 1000.0);
  const int64_t busy = kNow + 3600 * 1000;
  struct Case {
    const char* what;
    std::vector<Queue> queues;
    std::string box;
    size_t levelUps, purchases;
    int purchased;
  } cases[] = {
      {"queue 3 is free",
       {{1, true, busy, 4}, {2, true, busy, 12}, {3, true, 0, 0}, {4, true, busy, 9}},
       StringFomart::formatString(text("Building_UpgradeTip"), building().getBuildingName(kFarm),
                                  int64_t{800}, int64_t{5000}),
       1,
       0,
       0},
      {"queue 2 is closed",
       {{1, true, busy, 4}, {2, false, 0, 0}, {3, true, busy, 5}, {4, true, busy, 9}},
       StringFomart::formatString(text("BuildingQueue_BusyAndBuy"), int64_t{100}, int64_t{1000}),
       0,
       1,
       2},
      {"every queue is busy",
       {{1, true, busy, 4}, {2, true, busy, 12}, {3, true, busy, 5}, {4, true, busy, 9}},
       text("BuildingQueue_Busy"),
       0,
       0,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    queues(c.queues);
    building().upgradeBuilding(kFarm);
    advance(600);
    ASSERT_TRUE(box());
    EXPECT_EQ(box()->text(), c.box);
    pressOk();
    advance(1000);
    EXPECT_EQ(sentOf<::xp::req::BuildingLevelUp>().size(), c.levelUps);
    const auto bought = sentOf<::xp::req::ActiveBuildQueue>();
    ASSERT_EQ(bought.size(), c.purchases);
    if (!bought.empty()) {
      EXPECT_EQ(bought[0]->index(), c.purchased);
    }
    // The purchase's answer settles it for the next case.
    queues({{c.purchased ? c.purchased : 1, true, busy, 4}});
  }
}

// Every open building screen closes first; the request goes only when the
// last of them has closed.
TEST_F(CityTest, AnUpgradeClosesEveryOpenBuildingScreenAndSendsAfterTheLast) {
  levels({{kFarm, 3}, {kOffice, 5}});
  lord().setIron(5000);
  queues({{1, true, 0, 0}, {2, true, 0, 0}, {3, true, 0, 0}, {4, true, 0, 0}});
  building().showNongTianView(kFarm);
  building().showGuanFuView();
  advance(1000);
  ASSERT_TRUE(inStage("NongTian"));
  ASSERT_TRUE(inStage("GuanFu"));
  building().upgradeBuilding(kFarm);
  advance(600);
  ASSERT_TRUE(box());
  box()->mBtn_Ok->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
  EXPECT_TRUE(sentOf<::xp::req::BuildingLevelUp>().empty()) << "sent before the screens closed";
  bool sentWhileOpen = false;
  for (int ms = 0; ms < 2000; ms += 16) {
    advance(16);
    if (!sentOf<::xp::req::BuildingLevelUp>().empty() && (inStage("NongTian") || inStage("GuanFu")))
      sentWhileOpen = true;
  }
  EXPECT_FALSE(sentWhileOpen);
  EXPECT_FALSE(inStage("NongTian"));
  EXPECT_FALSE(inStage("GuanFu"));
  const auto sent = sentOf<::xp::req::BuildingLevelUp>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->id(), kFarm);
}

// The barracks, the recruiting office and the training ground open from the
// city with their own buttons wired by the generals' controllers and the
// upgrade button by the city's: off while the building is queued, else an
// upgrade of the building whose screen it is.
TEST_F(CityTest, TheGeneralsBuildingsScreensCarryTheirOwnButtonsAndTheCitysUpgrade) {
  using namespace view::military;
  constexpr int kBarracks = 13, kRecruitOffice = 15, kTrainRoom = 19;
  levels({{kBarracks, 2}, {kRecruitOffice, 2}, {kTrainRoom, 2}});
  lord().setIron(5000);
  const int64_t busy = kNow + 3600 * 1000;
  struct Case {
    const char* key;
    int id;
    std::function<void()> open;
    std::function<platform::ui::Button*()> upgrade;
    std::function<bool()> ownWired;
  } cases[] = {
      {"BingYing", kBarracks, [&] { building().showBingYingView(kBarracks); },
       [&] { return onStage<BingYingView>()->mBtn_Shengji.ptr().get(); },
       [&] {
         auto* v = onStage<BingYingView>();
         return v->onBtnQiangdunzhaomu && v->onBtnDaozhaomu && v->onBtnGongzhaomu && v->onBtnJiaSu;
       }},
      {"ZhaoXianFu", kRecruitOffice, [&] { building().showZhaoXianFuView(); },
       [&] { return onStage<ZhaoXianFuView>()->mBtn_Shengji.ptr().get(); },
       [&] {
         auto* v = onStage<ZhaoXianFuView>();
         return v->onBtnZhaoMu1 && v->onBtnShuaXin && v->onBtnYuanBao;
       }},
      {"XiWuChang", kTrainRoom, [&] { building().showXiWuChangView(); },
       [&] { return onStage<XiWuChangView>()->mBtn_Shengji.ptr().get(); },
       [&] {
         auto* v = onStage<XiWuChangView>();
         return v->onBtnXunLian && v->onBtnJiaSu && v->onBtnWanCheng;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    messages.clear();
    queues({{1, true, busy, c.id}, {2, true, 0, 0}, {3, true, 0, 0}, {4, true, 0, 0}});
    c.open();
    advance(1000);
    ASSERT_TRUE(inStage(c.key));
    EXPECT_TRUE(c.ownWired());
    EXPECT_FALSE(c.upgrade()->isEnabled()) << "queued";
    queues({{1, true, 0, 0}, {2, true, 0, 0}, {3, true, 0, 0}, {4, true, 0, 0}});
    ASSERT_TRUE(c.upgrade()->isEnabled());
    c.upgrade()->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
    advance(600);
    pressOk();
    advance(2000);
    EXPECT_FALSE(inStage(c.key));
    const auto sent = sentOf<::xp::req::BuildingLevelUp>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->id(), c.id);
  }
}

// The harvest button shows once 180 s have passed since the last harvest,
// on the manual clock; it is disabled while the stock is at the cap.
TEST_F(CityTest, TheHarvestButtonComesAt180SecondsAndIsOffAtTheCap) {
  levels({{kHouse, 1}, {kStore, 1}});  // the store of level 1 holds 20000
  auto& city = showCity();
  struct Case {
    double money;
    bool enabled;
  } cases[] = {{19999, true}, {20000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    city.hideResButton(kHouse);
    advance(1000);
    lord().setMoney(c.money);
    ::xp::data::Res m;
    m.set_id(kHouse);
    m.set_lastharvesttime(now() - 179000);
    res().onDataRes(m);
    advance(900);
    EXPECT_FALSE(city.isResButtonVisible(kHouse)) << "179.9 s";
    advance(1200);
    EXPECT_TRUE(city.isResButtonVisible(kHouse)) << "past 180 s";
    EXPECT_EQ(city.isResButtonEnabled(kHouse), c.enabled);
  }
}

// A stock over the cap shows red on the resource bar (equal is not over), and
// each change of a stock re-checks its store's harvest button: at the cap it
// offers no harvest, back below it offers one again.
TEST_F(CityTest, StocksOverTheCapShowRedAndAChangeRechecksTheHarvestButtons) {
  constexpr int kMine = 9;
  levels({{kHouse, 1}, {kFarm, 1}, {kMine, 1}, {kStore, 1}});  // the store of level 1 holds 20000
  lord().setMoney(100);
  lord().setFood(100);
  lord().setIron(100);
  auto& city = showCity();
  for (int id : {kHouse, kFarm, kMine}) {
    ::xp::data::Res m;
    m.set_id(id);
    m.set_lastharvesttime(now() - 200000);
    res().onDataRes(m);
  }
  advance(500);
  auto* bar = onStage<view::MainSourceBarView>();
  ASSERT_TRUE(bar);
  const auto red = *platform::display::TextFormatRegistry::shared().find(
      view::MainSourceBarView::OverflowFormat);
  struct Case {
    const char* what;
    void (model::JunZhuModel::*set)(double);
    int building;
    platform::ui::Label& label;
    double stock;
    bool red, offered;
  } cases[] = {
      {"money over", &model::JunZhuModel::setMoney, kHouse, *bar->mLabelMoney, 20001, true, false},
      {"money at the cap", &model::JunZhuModel::setMoney, kHouse, *bar->mLabelMoney, 20000, false,
       false},
      {"money below", &model::JunZhuModel::setMoney, kHouse, *bar->mLabelMoney, 19999, false, true},
      {"food over", &model::JunZhuModel::setFood, kFarm, *bar->mLabelFood, 90000, true, false},
      {"food below", &model::JunZhuModel::setFood, kFarm, *bar->mLabelFood, 5, false, true},
      {"iron over", &model::JunZhuModel::setIron, kMine, *bar->mLabelMine, 1e9, true, false},
      {"iron below", &model::JunZhuModel::setIron, kMine, *bar->mLabelMine, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    (lord().*c.set)(c.stock);
    advance(100);
    EXPECT_EQ(c.label.format() == red, c.red);
    EXPECT_TRUE(city.isResButtonVisible(c.building));
    EXPECT_EQ(city.isResButtonEnabled(c.building), c.offered);
  }
  // The other two stocks kept their colour through the changes of one.
  lord().setMoney(30000);
  advance(100);
  EXPECT_FALSE(bar->mLabelFood->format() == red);
  EXPECT_TRUE(city.isResButtonEnabled(kFarm));
}

// A tap on a building's picture opens its screen; a touch that drags the map
// and ends there opens nothing; each of the wall's three pictures opens the
// wall's screen.
TEST_F(CityTest, TapsOnPicturesOpenTheirScreensAndADragOpensNothing) {
  levels({{kFarm, 3}, {kWall, 2}});
  auto& city = showCity();
  auto centreOf = [&](int id, size_t entry) {
    const auto* info = city.getBuildingInfo(id, entry);
    return info ? city.localToGlobal({info->x + info->width / 2, info->y + info->height / 2})
                : platform::display::Point{-1, -1};
  };
  tapAt(centreOf(kFarm, 0), 300, 80);
  EXPECT_FALSE(inStage("NongTian")) << "the drag's end opened the farm";
  tapAt(centreOf(kFarm, 0));
  EXPECT_TRUE(inStage("NongTian"));
  EXPECT_EQ(building().currentNongTianId(), kFarm);

  // The map at its bottom, moved across so that each piece of the wall is in view.
  const double bottom = Constants::GameHeight - scenes::MainMapScene::Height;
  const double xs[] = {0, -421, Constants::GameWidth - scenes::MainMapScene::Width};
  for (size_t entry = 0; entry < 3; ++entry) {
    SCOPED_TRACE(entry);
    game->viewManager()->batchCloseView(Constants::ViewBatchClose_FORCE);
    advance(1000);
    ASSERT_FALSE(inStage("ChengQiang"));
    city.moveTo(xs[entry], bottom);
    tapAt(centreOf(kWall, entry));
    EXPECT_TRUE(inStage("ChengQiang"));
  }
}

// With the day's free speed-ups used, a tap on a building whose queue still
// runs offers to finish it for gold; one whose queue is done asks nothing and
// opens the building's screen.
TEST_F(CityTest, ATapOnAQueuedBuildingOffersTheSpeedUpOnlyWhileItsQueueRuns) {
  levels({{kFarm, 3}});
  lord().set(model::JunZhuModel::SpeedBuildTimes, 3);
  lord().setGold(100);
  auto& city = showCity();
  const auto* info = city.getBuildingInfo(kFarm, 0);
  ASSERT_TRUE(info);
  const auto centre = city.localToGlobal({info->x + info->width / 2, info->y + info->height / 2});
  struct Case {
    const char* what;
    int64_t finishIn;
    bool asks;
  } cases[] = {{"done a second ago", -1000, false},
               {"done just now", 0, false},
               {"an hour left", 3600000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game->viewManager()->batchCloseView(Constants::ViewBatchClose_FORCE);
    advance(1000);
    queues({{1, true, now() + c.finishIn, kFarm}});
    tapAt(centre);
    EXPECT_EQ(box() != nullptr, c.asks);
    EXPECT_EQ(inStage("NongTian"), !c.asks);
    if (c.asks) {
      EXPECT_NE(box()->mTextArea_WenBen->text().find("元宝"), std::string::npos);
    }
  }
}

// A restart into a lord without the last lord's house leaves nothing of that
// house on the map: no picture, no plate, no harvest button to tap.
TEST_F(CityTest, ARestartClearsTheLastLordsCityAndPlacesTheNewOnes) {
  constexpr int kHouse3 = 5;
  levels({{kHouse3, 2}, {kFarm, 1}});
  auto* city = &showCity();
  ::xp::data::Res ready;
  ready.set_id(kHouse3);
  ready.set_lastharvesttime(now() - 200000);
  res().onDataRes(ready);
  advance(1000);
  ASSERT_TRUE(city->getBuildingButton(kHouse3));
  ASSERT_TRUE(city->isResButtonVisible(kHouse3));
  const auto* info = city->getBuildingInfo(kHouse3);
  ASSERT_TRUE(info);
  const auto at = city->localToGlobal({info->x + info->width / 2, info->y + info->height / 2});

  game->controllerManager()->systemController()->restart();
  advance(3000);
  game->viewManager()->batchCloseView(Constants::ViewBatchClose_FORCE);
  advance(1000);
  levels({{kFarm, 4}});
  city = &showCity();
  EXPECT_FALSE(city->getBuildingButton(kHouse3));
  EXPECT_FALSE(city->title(kHouse3));
  EXPECT_FALSE(city->isResButtonVisible(kHouse3));
  EXPECT_TRUE(city->getBuildingButton(kFarm));
  ASSERT_TRUE(city->title(kFarm));
  messages.clear();
  tapAt(at);
  EXPECT_TRUE(sentOf<::xp::req::Harvest>().empty());
}

// The office's countdowns count whole seconds (2500 ms ends on the third
// tick) and show a time past a day in days and hours.
TEST_F(CityTest, TheOfficesCountdownsEndOnTheirThirdTickAndShowDaysPastADay) {
  levels({{kOffice, 5}, {4, 3}, {12, 2}});
  queues({{1, true, 0, 0}, {2, true, 0, 0}, {3, true, 0, 0}});
  building().showGuanFuView();
  advance(1000);
  auto* office = onStage<view::building::GuanFuView>();
  ASSERT_TRUE(office);
  queues({{1, true, now() + 2500, 4}, {2, true, now() + 30LL * 3600 * 1000, 12}});
  EXPECT_EQ(office->counter(2).label()->text(), "1" + text("day") + "6" + text("hour"));
  for (int tick = 1; tick <= 3; ++tick) {
    EXPECT_TRUE(office->counter(1).isRunning()) << "before tick " << tick;
    advance(1000);
  }
  EXPECT_FALSE(office->counter(1).isRunning()) << "after the third tick";
}

// The school's countdowns run for the researching row only: they stop when
// the row shows another science, and when the screen closes; the screen
// takes its collections afresh at each opening.
TEST_F(CityTest, TheSchoolsCountdownsStopWithTheirRowAndTheScreen) {
  levels({{kSchool, 4}});
  auto& science = *game->controllerManager()->scienceController();
  for (int id = 1; id <= 6; ++id) {
    ::xp::data::Science m;
    m.set_id(id);
    m.set_level(1);
    m.set_cd(id == 1 ? now() + 60000 : 0);
    science.onDataScience(m);
  }
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    building().showXueFuView();
    advance(1000);
    auto* school = onStage<view::building::XueFuView>();
    ASSERT_TRUE(school);
    ASSERT_TRUE(school->row(0).science());
    EXPECT_EQ(school->row(0).science()->id(), 1);
    EXPECT_TRUE(school->row(0).counter().isRunning());
    EXPECT_FALSE(school->row(1).counter().isRunning());
    school->selectTab(2);  // the row now shows a science of the second group
    advance(100);
    EXPECT_NE(school->row(0).science()->id(), 1);
    EXPECT_FALSE(school->row(0).counter().isRunning());
    school->selectTab(1);
    advance(100);
    EXPECT_TRUE(school->row(0).counter().isRunning());
    // The row's time label, kept past the closing: nothing writes to it then.
    auto panel = std::dynamic_pointer_cast<platform::display::Container>(
        school->mList_Keji->getChildByName("Panel_Kejiliebiao1"));
    ASSERT_TRUE(panel);
    auto time =
        std::dynamic_pointer_cast<platform::ui::Label>(panel->getChildByName("Lab_Shijian"));
    ASSERT_TRUE(time);
    game->viewManager()->batchCloseView(Constants::ViewBatchClose_FORCE);
    advance(1000);
    ASSERT_FALSE(inStage("XueFu"));
    const std::string atClosing = time->text();
    advance(3000);
    EXPECT_EQ(time->text(), atClosing) << "a countdown of the closed screen still ticks";
  }
}

// The school's four tabs are tabs: no radio dot beside their names, the chosen
// one in its own skin.
TEST_F(CityTest, TheSchoolsTabsShowNoRadioDotAndTheChosenOneStandsOut) {
  levels({{kSchool, 4}});
  building().showXueFuView();
  advance(1000);
  auto* school = onStage<view::building::XueFuView>();
  ASSERT_TRUE(school);
  const platform::ui::Radio* tabs[] = {&*school->mRadio_Jianzhu, &*school->mRadio_DaoBing,
                                       &*school->mRadio_QiangBing, &*school->mRadio_GongBing};
  for (int chosen = 1; chosen <= 4; ++chosen) {
    school->selectTab(chosen);
    advance(100);
    for (int t = 1; t <= 4; ++t) {
      SCOPED_TRACE(std::to_string(chosen) + " chosen, tab " + std::to_string(t));
      const auto& tab = *tabs[t - 1];
      EXPECT_EQ(tab.currentIcon(), nullptr);
      ASSERT_TRUE(tab.currentSkin());
      EXPECT_EQ(tab.currentSkin(), tab.skin(t == chosen ? "selectedUp" : "up").get());
    }
  }
  EXPECT_NE(tabs[0]->skin("selectedUp"), tabs[0]->skin("up"));
}

// The gain pops up only for the harvest's own answer: a change of the stock
// before it (a push of the lord) shows nothing, and a restart forgets it.
TEST_F(CityTest, TheGainPopsUpOnlyForTheHarvestsOwnAnswerAndNotAfterARestart) {
  levels({{kHouse, 1}, {kStore, 1}});
  auto& city = showCity();
  auto pops = [&] {
    size_t n = 0;
    for (int i = 0; i < city.numChildren(); ++i)
      n += std::dynamic_pointer_cast<objects::PopNumber>(city.getChildAt(i)) != nullptr;
    return n;
  };
  ::xp::data::Res answer;
  answer.set_id(kHouse);
  answer.set_lastharvesttime(now());
  struct Case {
    const char* what;
    bool restart;
    size_t popsBeforeAnswer, popsAfter;
  } cases[] = {{"answered", false, 0, 1}, {"restarted before the answer", true, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    advance(3000);  // the last pop-up is gone
    ASSERT_EQ(pops(), 0u);
    lord().setMoney(1000);
    res().hareset(kHouse);
    lord().setMoney(1200);  // a push of the lord before the harvest's answer
    EXPECT_EQ(pops(), c.popsBeforeAnswer);
    if (c.restart) res().reset();
    res().onDataRes(answer);
    lord().setMoney(1600);
    EXPECT_EQ(pops(), c.popsAfter);
  }
}

// A paid or counted request goes once per press: a second press before the
// answer sends nothing; the answer (the pushed state) lets the next one go.
TEST_F(CityTest, PaidRequestsGoOncePerPressUntilTheirAnswer) {
  auto& science = *game->controllerManager()->scienceController();
  // The answers come through a stand-in session.
  controller::Controller* served[] = {&building(), &res(), &science};
  for (auto* c : served) {
    c->setMessageSource(&source);
    c->reset();
  }
  levels({{kSchool, 4}, {kStore, 1}, {kFarm, 2}});
  lord().set(model::JunZhuModel::Gold, 10000.0);
  lord().setMoney(100000);
  auto idle = std::make_shared<::xp::data::Science>();
  idle->set_id(2);
  idle->set_level(1);
  idle->set_cd(0);
  science.onDataScience(*idle);
  queues({{1, true, 0, 0}, {2, false, 0, 0}, {3, true, 0, 0}, {4, true, 0, 0}});
  auto closedQueue = std::make_shared<::xp::data::BuildQueue>();
  closedQueue->add_indies(2);
  closedQueue->add_actives(0);
  // Refused: the purchase's generic answer (the queue stays closed).
  auto refusedQueue = std::make_shared<::xp::data::ReqResult>();
  refusedQueue->set_reqtype(::xp::req::ActiveBuildQueue::default_instance().type());
  auto researched = std::make_shared<::xp::data::Science>(*idle);
  researched->set_level(2);
  auto levelRise = std::make_shared<::xp::data::User>();
  levelRise->set_level(9);
  auto bought = std::make_shared<::xp::data::User>();
  bought->set_buyfoodtimes(1);
  // Each answered only by its own: a push of the same class that shows
  // nothing of it (the state as it was, another change) leaves it in flight.
  struct Case {
    const char* what;
    std::function<void()> press;
    std::function<size_t()> sent;
    std::shared_ptr<google::protobuf::Message> other, message;
  } cases[] = {
      {"research", [&] { science.upgradeScience(2); },
       [&] { return sentOf<::xp::req::UpgradeScience>().size(); }, idle, researched},
      {"queue purchase", [&] { building().activeBuildQueue(2); },
       [&] { return sentOf<::xp::req::ActiveBuildQueue>().size(); }, closedQueue, refusedQueue},
      {"resource batch", [&] { res().buyResource(Constants::ResType_Food); },
       [&] { return sentOf<::xp::req::BuyResource>().size(); }, levelRise, bought},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t press = 1; press <= 4; ++press) {
      c.press();
      advance(600);
      if (box()) pressOk();
      advance(600);
      if (press == 2) {
        EXPECT_EQ(c.sent(), 1u) << "a second press before the answer";
        source.deliver(c.other->GetDescriptor()->full_name(), c.other);
      }
      if (press == 3) {
        EXPECT_EQ(c.sent(), 1u) << "a press after a push that is not its answer";
        source.deliver(c.message->GetDescriptor()->full_name(), c.message);
      }
    }
    EXPECT_EQ(c.sent(), 2u) << "the press after the answer";
  }
}

// A science is researched up to its last level and never past the school's.
TEST_F(CityTest, AResearchStopsAtTheLastLevelAndAtTheSchoolsLevel) {
  levels({{kSchool, 4}});
  lord().setMoney(100000);
  auto& science = *game->controllerManager()->scienceController();
  struct Case {
    int level;
    std::string box;  // empty: the research's own box, whose OK sends it
    size_t sent;
  } cases[] = {
      {10, text("ScienceMaxLimitedTip"), 0},
      {4, text("ScienceSchoolLimitedTip"), 0},
      {5, text("ScienceSchoolLimitedTip"), 0},
      {3, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    messages.clear();
    ::xp::data::Science m;
    m.set_id(5);
    m.set_level(c.level);
    m.set_cd(0);
    science.onDataScience(m);
    science.upgradeScience(5);
    advance(600);
    ASSERT_TRUE(box());
    if (!c.box.empty()) {
      EXPECT_EQ(box()->text(), c.box);
    }
    pressOk();
    advance(1000);
    EXPECT_FALSE(box());
    EXPECT_EQ(sentOf<::xp::req::UpgradeScience>().size(), c.sent);
  }
}

}  // namespace
}  // namespace quorvel
