// The lord and the main screen in the started client: the level-up effect
// around a battle, buying action points, the bottom menu's level gates, the
// lord screen before the armies arrive, the sign-in's claims, the three-days
// gift's portraits and claims, and the completion of a finished task.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StartedGame.h"
#include "client/controller/BuildingController.h"
#include "client/controller/JunZhuController.h"
#include "client/controller/MainViewsController.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/model/TaskSystemModel.h"
#include "client/objects/Effect.h"
#include "client/scenes/SceneManager.h"
#include "client/utils/TextTable.h"
#include "client/view/ViewHost.h"
#include "client/view/components/Gear.h"
#include "client/view/main/JunZhuView.h"
#include "client/view/main/MainGearMenuView.h"
#include "client/view/main/MainHeadView.h"
#include "client/view/main/MainMenuView.h"
#include "client/view/main/MainSourceBarView.h"
#include "client/view/main/QianDaoLingJiangView.h"
#include "client/view/main/QianDaoView.h"
#include "client/view/main/SanRiLiBaoView.h"
#include "client/view/msg/TiShiView.h"
#include "platform/ui/ControlEvents.h"
#include "xp/data.pb.h"

namespace quorvel {
namespace {

using controller::JunZhuController;
using controller::MainViewsController;
using utils::Value;

void press(platform::display::DisplayObject& button) {
  button.dispatchEventWith(platform::ui::EVENT_TRIGGERED);
}

struct LordMainTest : testing::StartedGame {
  MainViewsController& mainViews() { return *game->controllerManager()->mainViewController(); }
  JunZhuController& junZhu() { return *game->controllerManager()->junZhuController(); }
  model::JunZhuModel& lord() { return *game->modelManager()->junZhuModel(); }
  template <typename V>
  V* onStage() {
    return dynamic_cast<V*>(game->viewManager()->getInStageView(V::Key).get());
  }
  void showCity() {
    game->controllerManager()->buildingController()->showMainScene();
    advance(2000);
  }
  void push(const std::function<void(::xp::data::User&)>& fill) {
    ::xp::data::User user;
    fill(user);
    junZhu().updateJunZhuModel(&user);
  }
  // The box's text, or nothing when no box is open.
  std::string boxText() {
    auto* box = onStage<view::msg::TiShiView>();
    return box ? box->mTextArea_WenBen->text() : std::string("(no box)");
  }
  void closeBox() {
    if (auto* box = onStage<view::msg::TiShiView>()) press(*box->mBtn_Ok);
    advance(1000);
  }
  std::string text(const char* key) { return game->textTable()->getText(key); }
  // Effects on the top layer now.
  std::vector<const objects::Effect*> effectsOnTop() {
    std::vector<const objects::Effect*> out;
    for (const auto& child : game->getLayer(Constants::LayerTop)->children())
      if (auto* e = dynamic_cast<const objects::Effect*>(child.get())) out.push_back(e);
    return out;
  }
};

// The first level of a session is only noted; a rise pushed during a battle
// plays the effect once, after the battle, once the city shows again.
TEST_F(LordMainTest, TheLevelUpEffectWaitsThroughABattleAndPlaysOnce) {
  showCity();
  push([](auto& u) { u.set_level(5); });
  advance(1500);
  EXPECT_EQ(junZhu().lastLevel(), 5);
  EXPECT_TRUE(effectsOnTop().empty());

  game->sceneManager()->closeCurrentScene();  // a battle replaces the city
  advance(1000);
  push([](auto& u) { u.set_level(7); });
  push([](auto& u) { u.set_gold(10); });  // a record without the level plays nothing
  advance(3000);
  EXPECT_TRUE(effectsOnTop().empty());
  EXPECT_EQ(junZhu().lastLevel(), 7);

  game->controllerManager()->buildingController()->showMainScene();
  std::vector<const objects::Effect*> seen;
  for (int ms = 0; ms < 4000; ms += 100) {
    for (const auto* e : effectsOnTop())
      if (std::find(seen.begin(), seen.end(), e) == seen.end()) seen.push_back(e);
    advance(100);
  }
  EXPECT_EQ(seen.size(), 1u);

  EXPECT_TRUE(effectsOnTop().empty());  // it removes itself when it ends

  // A fall is noted without an effect; the reset's level 0 is ignored.
  push([](auto& u) { u.set_level(6); });
  lord().setLevel(0);
  advance(2000);
  EXPECT_TRUE(effectsOnTop().empty());
  EXPECT_EQ(junZhu().lastLevel(), 6);
}

// Buying action points: the daily cap's box whatever the gold, the
// not-enough-gold box one gold short, the confirmation with gold equal to
// the price; its OK sends once, and a second purchase waits for the first.
TEST_F(LordMainTest, BuyingActionPointsChecksTheCapAndTheGoldAndSendsOncePerPress) {
  showCity();
  struct Case {
    int times;
    int gold;
    std::string box;
  } cases[] = {
      {5, 1000, text("BuyActionPointTip2")},
      {0, 19, "元宝不足，还需要20元宝"},
      {2, 59, "元宝不足，还需要60元宝"},
      {9, 0, text("BuyActionPointTip2")},
      {0, 20, "花费20元宝购买50点行动力？今日还可购买5次（当前元宝：20）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    push([&](auto& u) {
      u.set_buyactionpointtimes(c.times);
      u.set_gold(c.gold);
    });
    junZhu().buyActionPoint();
    advance(1000);
    EXPECT_EQ(boxText(), c.box);
    if (&c != &cases[std::size(cases) - 1]) closeBox();
  }
  EXPECT_EQ(sentCount("xp.req.BuyActionPoint"), 0u);
  closeBox();  // OK of the confirmation

  EXPECT_EQ(sentCount("xp.req.BuyActionPoint"), 1u);

  junZhu().buyActionPoint();
  advance(500);
  closeBox();
  EXPECT_EQ(sentCount("xp.req.BuyActionPoint"), 1u);  // the first is still unanswered
}

// The bottom menu's row at levels 8, 9 and 11, and a level reached while it
// is out re-lays the row at once.
TEST_F(LordMainTest, TheBottomMenuHoldsTheButtonsOfTheLordsLevel) {
  showCity();
  auto* gear = onStage<view::MainGearMenuView>();
  ASSERT_TRUE(gear && gear->mBtnGear);
  auto row = [this] {
    std::vector<std::pair<std::string, double>> out;
    if (auto* menu = onStage<view::MainMenuView>())
      for (const auto& b : menu->rowButtons())
        if (b->parent()) out.emplace_back(b->name, b->x);
    return out;
  };
  using Row = std::vector<std::pair<std::string, double>>;
  const Row at8 = {{"BtnSheZhi", 1043},
                   {"BtnZhanYi", 915},
                   {"BtnBuZhen", 787},
                   {"BtnBaoGuo", 659},
                   {"BtnWuJiang", 531}};
  const Row at9 = {{"BtnSheZhi", 1043},  {"BtnZhanYi", 915}, {"BtnBuZhen", 787},
                   {"BtnQiangHua", 659}, {"BtnBaoGuo", 531}, {"BtnWuJiang", 403}};
  const Row at11 = {{"BtnSheZhi", 1043},   {"BtnZhanYi", 915},  {"BtnBuZhen", 787},
                    {"BtnXiangQian", 659}, {"BtnHeCheng", 531}, {"BtnQiangHua", 403},
                    {"BtnBaoGuo", 275},    {"BtnWuJiang", 147}};
  for (const auto& [level, expected] : {std::pair{8, at8}, {9, at9}, {11, at11}}) {
    SCOPED_TRACE(level);
    push([level = level](auto& u) { u.set_level(level); });
    press(*gear->mBtnGear);  // out
    advance(1000);
    EXPECT_EQ(row(), expected);
    EXPECT_FALSE(onStage<view::MainMenuView>()->buZhenTanHaoShown());  // no unit is short
    press(*gear->mBtnGear);                                            // in
    advance(1000);
    EXPECT_EQ(onStage<view::MainMenuView>(), nullptr);
  }
  push([](auto& u) { u.set_level(8); });
  press(*gear->mBtnGear);
  advance(1000);
  push([](auto& u) { u.set_level(9); });
  EXPECT_EQ(row(), at9);

  // Closing the overlay with the menus out leaves the gear drawn closed.
  EXPECT_EQ(gear->mBtnGear->state(), 0);
  mainViews().hideMainViews();
  advance(1000);
  EXPECT_EQ(gear->mBtnGear->state(), 1);
  showCity();
  EXPECT_EQ(onStage<view::MainMenuView>(), nullptr);
}

// The bars follow the pushed lord: name, level, resources counted with
// thousands separators, and the gift's days on the server's clock.
TEST_F(LordMainTest, TheBarsShowThePushedLord) {
  showCity();
  const int64_t now = game->modelManager()->systemModel()->serverTime();
  push([now](auto& u) {
    u.set_name("曹操");
    u.set_level(12);
    u.set_money(1234567);
    u.set_gold(88);
    u.set_createtime(now - 86400000LL * 2);
  });
  advance(1000);
  auto* head = onStage<view::MainHeadView>();
  auto* bar = onStage<view::MainSourceBarView>();
  ASSERT_TRUE(head && bar);
  EXPECT_EQ(head->mLabelName->text(), "曹操");
  EXPECT_EQ(head->mLabelLv->text(), "Lv.12");
  EXPECT_EQ(bar->mLabelMoney->text(), "1,234,567");
  EXPECT_EQ(bar->mLabelGold->text(), "88");
  EXPECT_TRUE(bar->mBtn_SanRiLiBao->visible);
  EXPECT_TRUE(bar->hasGiftEffect());
  EXPECT_EQ(bar->mLabel_ShuZhi->text(), "1");
  EXPECT_EQ(bar->mBtn_JieRiChouJiang->y, view::MainSourceBarView::LotteryYBelowGift);
  push([](auto& u) { u.set_oneoff(7); });
  EXPECT_FALSE(bar->mBtn_SanRiLiBao->visible);
  EXPECT_FALSE(bar->hasGiftEffect());
  EXPECT_EQ(bar->mBtn_JieRiChouJiang->y, view::MainSourceBarView::LotteryY);
}

// Before the army list arrives the lord screen reads every army total as 0,
// and a bar with a maximum of 0 shows empty; the buy button follows the
// cap and the purchases of the day.
TEST_F(LordMainTest, TheLordScreenReadsNoArmyAsZero) {
  showCity();
  push([](auto& u) {
    u.set_level(1);
    u.set_head(3);
    u.set_actionpoint(100);
    u.set_reputation(120);
  });
  junZhu().showJunZhuView();
  advance(1000);
  auto* v = onStage<view::JunZhuView>();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->mLab_DaoBing->text(), "0");
  EXPECT_EQ(v->mLab_QiangBing->text(), "0");
  EXPECT_EQ(v->mLab_GongBing->text(), "0");
  EXPECT_EQ(v->mLab_Bingli->text(), "0/0");
  EXPECT_EQ(v->mPrg_ShiBing->ratio(), 0);
  EXPECT_EQ(v->mLab_Xingdongli->text(), "100/100");
  EXPECT_FALSE(v->mBtn_GouMai->isEnabled());  // at the cap
  EXPECT_EQ(v->mLab_ShengWang->text(), "120/500");
  EXPECT_EQ(v->mLab_GuanZhi->text(), "亭长");
  EXPECT_EQ(v->mLab_Zhuangtai->text(), "吴");
  EXPECT_EQ(v->mLab_lv->text(), "Lv.1");
  push([](auto& u) { u.set_actionpoint(40); });
  EXPECT_TRUE(v->mBtn_GouMai->isEnabled());
  push([](auto& u) { u.set_buyactionpointtimes(5); });
  EXPECT_FALSE(v->mBtn_GouMai->isEnabled());
}

// The sign-in: the day states on the screen, the free claim sent and the
// dialog closed; the gold claim checked against the gold and sent once per press.
TEST_F(LordMainTest, SignInClaimsGoOutOncePerPress) {
  showCity();
  push([](auto& u) {
    u.set_continuelogin(2);
    u.set_logingiftgot(1);
    u.set_logingiftflag(1);
    u.set_gold(49);
  });
  mainViews().showQianDaoView();
  advance(1000);
  auto* days = onStage<view::QianDaoView>();
  ASSERT_TRUE(days);
  EXPECT_EQ(days->dayState(1), view::QianDaoView::DAY_GOT);
  EXPECT_EQ(days->dayState(2), view::QianDaoView::DAY_ENABLE);
  EXPECT_EQ(days->dayState(3), view::QianDaoView::DAY_DISABLE);
  EXPECT_TRUE(days->mImg_JianTou2->visible);
  EXPECT_FALSE(days->mImg_JianTou1->visible);

  press(*days->mBtn_Day2);
  advance(1000);
  auto* dialog = onStage<view::QianDaoLingJiangView>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->mLabel_YuanBao->text(), "50");
  EXPECT_TRUE(dialog->mBtn_GaoJi->isEnabled());
  press(*dialog->mBtn_GaoJi);  // 49 gold for 50
  advance(500);
  EXPECT_EQ(boxText(), "元宝不足，还需要50元宝");
  EXPECT_EQ(sentCount("xp.req.LoginGift"), 0u);
  closeBox();
  ASSERT_TRUE(onStage<view::QianDaoLingJiangView>());

  push([](auto& u) { u.set_gold(50); });
  press(*dialog->mBtn_GaoJi);
  EXPECT_EQ(sentCount("xp.req.LoginGift"), 1u);
  advance(1000);
  EXPECT_FALSE(onStage<view::QianDaoLingJiangView>());
  // Pressed again before the server's answer: nothing more goes out.
  press(*days->mBtn_Day2);
  advance(1000);
  dialog = onStage<view::QianDaoLingJiangView>();
  ASSERT_TRUE(dialog);
  press(*dialog->mBtn_PuTong);
  EXPECT_EQ(sentCount("xp.req.LoginGift"), 1u);
}

// A view host that counts the portraits' loads and releases and holds their
// loads until told.
struct CountingHost : view::ViewHost {
  explicit CountingHost(view::ViewHost* inner) : inner(inner) {}
  std::shared_ptr<platform::display::Container> layer(int i) override { return inner->layer(i); }
  std::shared_ptr<platform::display::Container> buildLayout(const std::string& l,
                                                            const std::string& v) override {
    return inner->buildLayout(l, v);
  }
  std::shared_ptr<platform::display::Container> mapLayer() override { return inner->mapLayer(); }
  void updateFloatingButton(bool after) override { inner->updateFloatingButton(after); }
  void playSound(const std::string& n) override { inner->playSound(n); }
  void convertLayout(const std::string& l) override { inner->convertLayout(l); }
  std::vector<std::string> layoutTextureNames(const std::string& l) override {
    return inner->layoutTextureNames(l);
  }
  static bool portraits(const std::vector<std::string>& names) {
    return !names.empty() && names[0].rfind("commonHead_", 0) == 0;
  }
  void loadTextures(const std::vector<std::string>& names, std::function<void()> done) override {
    if (!portraits(names)) return inner->loadTextures(names, std::move(done));
    ++loads;
    held.push_back(std::move(done));
  }
  void releaseTextures(const std::vector<std::string>& names) override {
    if (portraits(names)) ++releases;
    inner->releaseTextures(names);
  }
  std::shared_ptr<platform::display::Texture> getTexture(const std::string& n) override {
    return inner->getTexture(n);
  }
  void arrive() {
    auto due = std::move(held);
    held.clear();
    for (auto& fn : due) fn();
  }
  view::ViewHost* inner;
  int loads = 0, releases = 0;
  std::vector<std::function<void()>> held;
};

// The gift's portraits: asked twice before they arrive, loaded once and
// released once at the close; the claim goes out once per press with its day.
TEST_F(LordMainTest, TheGiftScreenLoadsItsPortraitsInPairsAndClaimsOncePerPress) {
  showCity();
  CountingHost host(view::View::host());
  view::View::setHost(&host);
  const int64_t now = game->modelManager()->systemModel()->serverTime();
  push([now](auto& u) {
    u.set_createtime(now - 86400000LL);
    u.set_oneoff(1);
  });
  mainViews().showSanRiLiBaoView();
  mainViews().showSanRiLiBaoView();
  advance(500);
  EXPECT_EQ(host.loads, 1);
  EXPECT_FALSE(onStage<view::SanRiLiBaoView>());
  host.arrive();
  advance(1000);
  auto* v = onStage<view::SanRiLiBaoView>();
  ASSERT_TRUE(v);
  EXPECT_FALSE(v->mBtn_LingJiang1->isEnabled());  // taken
  EXPECT_TRUE(v->mBtn_LingJiang2->isEnabled());   // its day has come
  EXPECT_TRUE(v->mRadio_WuJiang2->isSelected());
  EXPECT_FALSE(v->mBtn_LingJiang3->isEnabled());
  EXPECT_TRUE(v->lockShown(2));
  EXPECT_FALSE(v->lockShown(1));

  press(*v->mBtn_LingJiang2);
  press(*v->mBtn_LingJiang2);
  EXPECT_EQ(sentCount("xp.req.GetThreeDaysGift"), 1u);

  game->viewManager()->closeView(view::SanRiLiBaoView::Key);
  advance(1000);
  EXPECT_EQ(host.releases, 1);
  mainViews().showSanRiLiBaoView();
  EXPECT_EQ(host.loads, 2);
  host.arrive();
  advance(1000);
  game->viewManager()->closeView(view::SanRiLiBaoView::Key);
  advance(1000);
  EXPECT_EQ(host.releases, 2);
  view::View::setHost(host.inner);
}

// A finished task in a slot asks for its completion once, however often the
// slots are refreshed, until the server takes the task away.
TEST_F(LordMainTest, AFinishedTaskIsCompletedOnceUntilItLeaves) {
  showCity();
  auto tasks = game->modelManager()->taskSystemModel();
  auto task = model::Model::create<model::TaskModel>("mainTask_1001");
  tasks->addSubModel(model::TaskSystemModel::MainTask, task);
  auto completions = [this] { return sentCount("xp.req.CompleteTask"); };
  task->setValues({{"task", 1001}, {"finish", 1}});
  advance(500);
  task->setValues({{"finish", 2}});  // a refresh within the second
  advance(2000);
  task->setValues({{"finish", 1}});  // and one after
  advance(2000);
  EXPECT_EQ(completions(), 1u);
  tasks->removeSubModel(model::TaskSystemModel::MainTask, "mainTask_1001");
  auto again = model::Model::create<model::TaskModel>("mainTask_1001");
  tasks->addSubModel(model::TaskSystemModel::MainTask, again);
  again->setValues({{"task", 1001}, {"finish", 1}});
  advance(2000);
  EXPECT_EQ(completions(), 2u);
}

}  // namespace
}  // namespace quorvel
