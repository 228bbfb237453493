// The arena and the city conquest with their screens on the real screen
// manager and the pack's layouts: a challenge hides the arena until a fight
// ends or the lord enters again, a shorter list of opponents is redrawn, and
// the world map and the prefecture screen close for a fight and come back
// with the same prefecture and city, the prefecture screen always with the map.
#include <gtest/gtest.h>

#include "ConquestFixture.h"
#include "client/controller/ArenaController.h"
#include "client/controller/AttackCityController.h"
#include "client/controller/RobController.h"
#include "client/view/arena/JingJiChangView.h"
#include "client/view/city/GongChengLueDi2View.h"
#include "client/view/city/GongChengLueDiView.h"
#include "client/view/msg/BoxFixture.h"
#include "client/view/rob/XinGongChengLueDiView.h"

namespace arena_test {
namespace {

using view::arena::JingJiChangView;
using view::city::GongChengLueDi2View;
using view::city::GongChengLueDiView;
using view::rob::XinGongChengLueDiView;

struct Screens : box_test::BoxFixture {
  Screens() {
    models = std::make_unique<model::ModelManager>(model::ModelRegistry{
        {"JunZhu", model::modelFactory<model::JunZhuModel>("JunZhu")},
        {"System", model::modelFactory<model::SystemModel>("System")},
        {"Military", model::modelFactory<model::MilitaryModel>("Military")},
        {"Arena", model::modelFactory<model::ArenaModel>("Arena")},
        {"AttackCity", model::modelFactory<model::AttackCityModel>("AttackCity")},
        {"Rob", model::modelFactory<model::RobModel>("Rob")}});
    context.ctx.modelsPtr = models.get();
    context.ctx.tablesPtr = &tables;
    models->junZhuModel()->setId(ConquestFixture::kLord);
    models->junZhuModel()->setReputation(150);
    models->systemModel()->setServerTime(1'800'000'000'000);
    hooks.inCity = [] { return true; };
    hooks.hasActiveArmy = [] { return true; };
    boxes.confirm = [](const std::string&, std::function<void()>, std::function<void()>) {};
    boxes.simple = [](const std::string&) {};
  }
  template <typename C>
  std::shared_ptr<C> make() {
    auto c = std::make_shared<C>();
    c->setContext(&context.ctx);
    c->setBoxes(boxes);
    c->setHooks(hooks);
    c->reset();
    return c;
  }
  void push(const google::protobuf::Message& m) { source.deliverCopy(m); }
  template <typename V>
  V* shown() {
    return dynamic_cast<V*>(views->getInStageView(V::Key).get());
  }

  utils::DataTable tables{conquestTables()};
  model::TableSource::Use use{&tables, nullptr};
  controller::military::Boxes boxes;
  controller::arena::Hooks hooks;
};

TEST_F(Screens, AChallengeHidesTheArenaUntilAFightEndsAndAShorterListIsRedrawn) {
  auto arena = make<controller::ArenaController>();
  ::xp::data::Arena record;
  record.set_times(2);
  for (int i = 0; i < 3; ++i) {
    auto* t = record.add_targets();
    t->set_userid(ConquestFixture::kLord + i);
    t->set_name("L" + std::to_string(i));
  }
  push(record);
  arena->showJingJiChangView();
  advance(1000);
  auto* v = shown<JingJiChangView>();
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->mRadio_Wanjia3->isEnabled());
  EXPECT_FALSE(v->mBtn_Zengjia->isEnabled()) << "challenges are left";
  v->mRadio_Wanjia2->setSelected(true);
  arena->cb_onBtnTiaoZhan();
  ASSERT_EQ(context.sentOf<::xp::req::ArenaPK>().size(), 1u);
  EXPECT_EQ(context.sentOf<::xp::req::ArenaPK>()[0]->targetiid(), ConquestFixture::kLord + 1);
  EXPECT_FALSE(v->visible) << "hidden while the fight plays";
  arena->showForBattle();
  EXPECT_TRUE(v->visible);
  // The list shrinks to one: the two slots it lost cannot be chosen any more.
  ::xp::data::Arena shorter;
  shorter.add_targets()->set_name("Only");
  push(shorter);
  EXPECT_TRUE(v->mRadio_Wanjia1->isEnabled());
  EXPECT_FALSE(v->mRadio_Wanjia2->isEnabled());
  EXPECT_FALSE(v->mRadio_Wanjia3->isEnabled());
  EXPECT_EQ(v->selectedTargetIndex(), -1);
  arena->cb_onBtnTiaoZhan();  // nothing chosen: nothing sent, still shown
  EXPECT_EQ(context.sentOf<::xp::req::ArenaPK>().size(), 1u);
  EXPECT_TRUE(v->visible);
}

TEST_F(Screens, ARaidTargetBackFromItsCooldownJoinsTheListUnderThePlayersChoice) {
  auto rob = make<controller::RobController>();
  models->junZhuModel()->setActionPoint(40);
  const int64_t now = models->systemModel()->serverTime();
  ::xp::data::RobTargetList lords;
  auto lord = [&lords](int64_t id, const char* name, int64_t money, int64_t cd) {
    auto* t = lords.add_list();
    t->set_id(id);
    t->set_name(name);
    t->set_money(money);
    t->set_cd(cd);
  };
  lord(11, "Rich", 500, 0);
  lord(12, "Poor", 100, 0);
  lord(13, "Back", 900, now + 5000);  // resting: listed first once back
  push(lords);
  rob->showXinGongChengLueDiView();
  advance(1000);
  auto* v = shown<XinGongChengLueDiView>();
  ASSERT_TRUE(v);
  ASSERT_EQ(v->mList_Players->dataProvider()->length(), 2u);
  v->mList_Players->setSelectedIndex(1);
  ASSERT_EQ(v->selectedItem()->targetName(), "Poor");
  EXPECT_EQ(v->mLable_Name->text(), "Poor");
  advance(4500);
  EXPECT_EQ(v->mList_Players->dataProvider()->length(), 3u);
  ASSERT_TRUE(v->selectedItem());
  EXPECT_EQ(v->selectedItem()->targetName(), "Poor");
  EXPECT_EQ(v->mList_Players->selectedIndex(), 2);
  EXPECT_EQ(v->mLable_Name->text(), "Poor");
  rob->cb_onBtnLueDuo();
  ASSERT_EQ(context.sentOf<::xp::req::Rob>().size(), 1u);
  EXPECT_EQ(context.sentOf<::xp::req::Rob>()[0]->target(), 12);
}

TEST_F(Screens, AFightClosesMapAndPrefectureAndReopensThemWithTheSameCity) {
  auto cities = make<controller::AttackCityController>();
  ::xp::data::CityList list;
  for (int id : {1, 2, 3}) list.add_citylist()->set_id(id);
  push(list);
  cities->showGongChengLueDiView();
  advance(1000);
  ASSERT_TRUE(shown<GongChengLueDiView>());
  cities->cb_onBtnZhou(1);
  advance(1000);
  auto* prefecture = shown<GongChengLueDi2View>();
  ASSERT_TRUE(prefecture);
  EXPECT_EQ(cities->lookupCity(), 1) << "the capital first";
  EXPECT_EQ(prefecture->cityOf(1), 1);
  EXPECT_EQ(prefecture->cityOf(3), 3);
  EXPECT_EQ(prefecture->cityOf(4), 0) << "a place without a city";
  cities->cb_onBtnChengChi(2);
  cities->hideViewsForBattleStart();
  advance(1000);
  EXPECT_FALSE(shown<GongChengLueDi2View>());
  EXPECT_FALSE(shown<GongChengLueDiView>());
  cities->showViewsForBattleEnd();
  advance(2000);
  ASSERT_TRUE(shown<GongChengLueDiView>());
  ASSERT_TRUE(shown<GongChengLueDi2View>());
  EXPECT_EQ(cities->lookupPrefecture(), 1);
  EXPECT_EQ(cities->lookupCity(), 2);
  EXPECT_EQ(shown<GongChengLueDi2View>()->selectedPlace(), 2);
  // The prefecture screen borrows the map's masks: it closes with the map.
  views->closeView(GongChengLueDiView::Key);
  advance(1000);
  EXPECT_FALSE(shown<GongChengLueDi2View>());
  EXPECT_EQ(cities->lookupCity(), 0);
  // A fight while only the map is open closes nothing and reopens nothing.
  cities->showGongChengLueDiView();
  advance(1000);
  cities->hideViewsForBattleStart();
  advance(1000);
  EXPECT_TRUE(shown<GongChengLueDiView>());
}

// A list of cities redraws the map, its counts and the resource bar once,
// after its last city, however many cities it holds; a lone city, once.
TEST_F(Screens, AListOfCitiesRedrawsTheMapOnceAfterItsLastCity) {
  int redraws = 0;
  hooks.updateSourceBar = [&] { ++redraws; };
  auto cities = make<controller::AttackCityController>();
  cities->showGongChengLueDiView();
  advance(1000);
  auto* map = shown<GongChengLueDiView>();
  ASSERT_TRUE(map);
  // Each list in turn; a city keeps its state until a later one changes it.
  struct Case {
    const char* what;
    int cities;       // ids 1 to this
    int weiUpTo;      // ids 1 to this of them of the first kingdom, the rest of the second
    const char* wei;  // the first kingdom's cities shown after it
  } cases[] = {{"the whole world", 45, 12, "12"},
               {"a few, none of them the first kingdom's", 3, 0, "9"},
               {"none", 0, 0, "9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    redraws = 0;
    ::xp::data::CityList list;
    for (int id = 1; id <= c.cities; ++id) {
      auto* city = list.add_citylist();
      city->set_id(id);
      city->set_ownecountry(id <= c.weiUpTo ? 1 : 2);
    }
    push(list);
    EXPECT_EQ(redraws, c.cities > 0 ? 1 : 0);
    EXPECT_EQ(map->mLab_WeiCheng->text(), c.wei);
  }
  redraws = 0;
  ::xp::data::City one;
  one.set_id(2);
  one.set_ownecountry(1);
  push(one);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(map->mLab_WeiCheng->text(), "10");
}

}  // namespace
}  // namespace arena_test
