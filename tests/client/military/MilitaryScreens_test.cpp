// The military controller with its screens on the real screen manager and
// the pack's layouts: the formation keeps its edits when a unit is pushed,
// the office ends its wait on any candidate list, the dismissal acts on the
// general of the press, and the barracks shows what recruits.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "MilitaryFixture.h"
#include "client/controller/MilitaryController.h"
#include "client/controller/TrainRoomController.h"
#include "client/model/TableSource.h"
#include "client/objects/Army.h"
#include "client/objects/Effect.h"
#include "client/view/PaidMark.h"
#include "client/view/military/BingYingView.h"
#include "client/view/military/BuZhenGeZiRenderer.h"
#include "client/view/military/BuZhenView.h"
#include "client/view/military/WuJiangFengShenView.h"
#include "client/view/military/WuJiangLieBiaoView.h"
#include "client/view/military/WuJiangView.h"
#include "client/view/military/WuJiangZhuanShengView.h"
#include "client/view/military/XiWuChangLieBiaoView.h"
#include "client/view/military/XiWuChangView.h"
#include "client/view/military/ZhaoXianFuShuoMingView.h"
#include "client/view/military/ZhaoXianFuView.h"
#include "client/view/msg/BoxFixture.h"
#include "platform/display/Quad.h"
#include "platform/ui/ItemRenderer.h"

namespace military_test {
namespace {

using namespace quorvel::view::military;

struct Screens : box_test::BoxFixture {
  Screens() : tables(sampleTables()) {
    models = std::make_unique<model::ModelManager>(
        model::ModelRegistry{{"JunZhu", model::modelFactory<model::JunZhuModel>("JunZhu")},
                             {"System", model::modelFactory<model::SystemModel>("System")},
                             {"Military", model::modelFactory<model::MilitaryModel>("Military")}});
    context.ctx.modelsPtr = models.get();
    context.ctx.tablesPtr = &tables;
    military = models->militaryModel();
    lord = models->junZhuModel();
    lord->setLevel(5);
    lord->set(model::JunZhuModel::ArmyUnitNum, 3);
    models->systemModel()->setServerTime(1'000'000'000);
    ctl = context.make<controller::MilitaryController>();
    controller::military::City city = controller::military::City::standIn(context.ctx);
    city.model = [this] { return building; };
    ctl->setCity(city);
    controller::military::Boxes boxes;
    boxes.confirm = [this](const std::string& t, std::function<void()> ok, std::function<void()>) {
      asked.push_back(t);
      okActions.push_back(std::move(ok));
    };
    boxes.simple = [this](const std::string& t) { asked.push_back(t); };
    boxes.notEnoughGold = [this](int n) { asked.push_back("gold:" + std::to_string(n)); };
    ctl->setBoxes(boxes);
    ctl->reset();
  }
  ~Screens() override { ctl.reset(); }

  void push(const google::protobuf::Message& m) { source.deliverCopy(m); }
  // Three types of soldiers with 100 each, and barracks 13 recruiting 40
  // of type 2 until the given time from now.
  void pushBarracksTraining(int64_t finishInMs) {
    for (int type = 1; type <= 3; ++type) {
      ::xp::data::Army a;
      a.set_armytype(type);
      a.set_available(100);
      a.set_total(100);
      push(a);
    }
    ::xp::data::Barracks b;
    b.set_id(13);
    b.set_traintype(2);
    b.set_trainnum(40);
    b.set_finishtime(models->systemModel()->serverTime() + finishInMs);
    push(b);
  }
  void general(int64_t iid, int tid, int state = 0) {
    ::xp::data::General g;
    g.set_iid(iid);
    g.set_tid(tid);
    g.set_level(3);
    g.set_state(state);
    push(g);
  }
  void unit(int pos, int64_t general, int type, int num) {
    ::xp::data::ArmyUnit u;
    u.set_pos(pos);
    u.set_general(general);
    u.set_armytype(type);
    u.set_armynum(num);
    push(u);
  }
  // The effects among a container's children now, by name and place.
  static std::vector<std::string> effectsIn(const platform::display::Container& c) {
    std::vector<std::string> out;
    for (const auto& child : c.children())
      if (auto* e = dynamic_cast<const objects::Effect*>(child.get()))
        out.push_back(e->effectName() + "@" + std::to_string(static_cast<int>(e->x)) + "," +
                      std::to_string(static_cast<int>(e->y)));
    return out;
  }
  template <typename V>
  V* shown() {
    auto v = std::dynamic_pointer_cast<V>(views->getInStageView(V::Key));
    return v.get();
  }

  utils::DataTable tables;
  std::shared_ptr<model::MilitaryModel> military;
  std::shared_ptr<model::JunZhuModel> lord;
  std::shared_ptr<model::Model> building = model::Model::create<model::Model>("Building");
  std::shared_ptr<controller::MilitaryController> ctl;
  std::vector<std::string> asked;
  std::vector<std::function<void()>> okActions;
};

TEST_F(Screens, APushedUnitKeepsTheFormationsEditsMarksAndUnsavedFlag) {
  general(1, 10003);
  for (int pos = 0; pos < 9; ++pos) unit(pos, 0, 0, 0);
  ctl->showBuZhenView();
  advance(1000);
  auto* v = shown<BuZhenView>();
  ASSERT_TRUE(v);
  v->mRab_BuZhen1->setSelected(true);
  ASSERT_EQ(v->selectedPos(), 0);
  v->onWuJiangListSelectedChange(military->getGeneralModel(1));
  EXPECT_TRUE(v->modified);
  EXPECT_TRUE(v->armyAt(0));
  EXPECT_FALSE(military->getGeneralModel(1)->isIdel());
  unit(5, 0, 0, 0);  // the server pushes a unit meanwhile
  EXPECT_TRUE(v->modified);
  EXPECT_FALSE(military->getGeneralModel(1)->isIdel());  // still placed: cannot be placed again
  EXPECT_TRUE(v->armyAt(0));
  v->mRab_BuZhen2->setSelected(true);
  v->onWuJiangListSelectedChange(military->getGeneralModel(1));
  EXPECT_FALSE(v->armyAt(1));
  v->onBtnClose();
  ASSERT_EQ(asked.size(), 1u);  // "SaveArmyUnitTip"
  okActions[0]();
  const auto sent = context.sentOf<::xp::req::ResetArmyUnits>();
  ASSERT_EQ(sent.size(), 1u);
  int named = 0;
  for (const auto& u : sent[0]->armyunits()) named += u.general() == 1;
  EXPECT_EQ(named, 1);
  advance(1000);
  EXPECT_FALSE(shown<BuZhenView>());
  EXPECT_TRUE(military->getGeneralModel(1)->isIdel());  // the marks end with the screen
}

// An idle general's row shows its selection by its frame; a touch on its
// skill icon shows the skill's description and does not choose the row.
TEST_F(Screens, AFormationRowFramesItsSelectionAndItsSkillIconTellsTheSkill) {
  model::TableSource::Use use{&tables, nullptr};
  general(1, 10003);
  ::xp::data::General learned;
  learned.set_iid(1);
  learned.set_skill(4001);
  push(learned);
  general(2, 10003);
  for (int pos = 0; pos < 9; ++pos) unit(pos, 0, 0, 0);
  ctl->showBuZhenView();
  advance(1000);
  auto* v = shown<BuZhenView>();
  ASSERT_TRUE(v);
  auto* row = dynamic_cast<BuZhenGeZiRenderer*>(v->mList_BuZhen->rendererFor(0));
  auto* other = dynamic_cast<BuZhenGeZiRenderer*>(v->mList_BuZhen->rendererFor(1));
  ASSERT_TRUE(row && other);
  EXPECT_EQ(row->frameSkin(), BuZhenGeZiRenderer::FrameNormal);
  other->setSelected(true);
  EXPECT_EQ(other->frameSkin(), BuZhenGeZiRenderer::FrameSelected);
  EXPECT_EQ(row->frameSkin(), BuZhenGeZiRenderer::FrameNormal);
  EXPECT_EQ(row->alpha, other->alpha);  // not told apart by transparency
  other->setSelected(false);
  EXPECT_EQ(other->frameSkin(), BuZhenGeZiRenderer::FrameNormal);

  // With a cell chosen, a tap on the row would place its general there.
  v->mRab_BuZhen1->setSelected(true);
  auto icon = row->skillIcon();
  ASSERT_TRUE(icon && icon->visible);
  asked.clear();
  tap(*icon);
  EXPECT_EQ(asked, std::vector<std::string>{"Cleave\nStrikes a row\nOnce a fight"});
  EXPECT_FALSE(v->armyAt(0));  // the row was not chosen
  EXPECT_FALSE(v->modified);
  // The row of a general without a skill has no icon to touch.
  EXPECT_FALSE(other->skillIcon()->visible);
}

// A list of units pushed while the formation is edited goes whole into the
// model before the screen is redrawn once: the edits, drawn from the
// working copies, stay, and so does the unsaved flag.
TEST_F(Screens, AListOfUnitsGoesWholeIntoTheModelAndKeepsTheEdits) {
  for (int iid = 1; iid <= 4; ++iid) general(iid, 10003);
  for (int pos = 0; pos < 9; ++pos) unit(pos, 0, 0, 0);
  ctl->showBuZhenView();
  advance(1000);
  auto* v = shown<BuZhenView>();
  ASSERT_TRUE(v);
  v->mRab_BuZhen9->setSelected(true);
  v->onWuJiangListSelectedChange(military->getGeneralModel(4));
  ASSERT_TRUE(v->modified);
  ::xp::data::ArmyUnitList list;
  for (int pos = 0; pos < 3; ++pos) {
    auto* u = list.add_armyunits();
    u->set_pos(pos);
    u->set_general(pos + 1);
    u->set_armytype(1);
    u->set_armynum(10);
  }
  push(list);
  for (int pos = 0; pos < 3; ++pos) {
    auto unit = military->getArmyUnit(pos);
    ASSERT_TRUE(unit) << pos;
    EXPECT_EQ(unit->general(), pos + 1) << pos;
  }
  EXPECT_TRUE(v->armyAt(8)) << "the edit made before the list";
  EXPECT_TRUE(v->modified);
  unit(4, 2, 1, 5);  // a single unit afterwards is taken as before
  EXPECT_EQ(military->getArmyUnit(4)->general(), 2);
  EXPECT_TRUE(v->modified);
}

// A row of a screen's list that counts the items it is given.
struct CountingRow : platform::ui::ItemRenderer {
  explicit CountingRow(int& s) : sets(s) {
    addChild(std::make_shared<platform::display::Quad>(150, 20));
  }
  void onDataSet() override { ++sets; }
  int& sets;
};

// Each new general of the game plays "newHero" on the top layer; the new
// generals of one list play it once, not on top of each other, and a list
// sent again whole plays nothing.
TEST_F(Screens, NewGeneralsPlayTheNewHeroEffectOnceAList) {
  models->systemModel()->setHasEnterGame(true);
  auto& top = *host.layer(Constants::LayerTop);
  ::xp::data::GeneralList list;
  for (int iid = 1; iid <= 5; ++iid) {
    auto* g = list.add_generals();
    g->set_iid(iid);
    g->set_tid(10001);
  }
  push(list);
  EXPECT_EQ(effectsIn(top), std::vector<std::string>{"newHero@386,105"});
  advance(5000);  // played out
  push(list);
  EXPECT_TRUE(effectsIn(top).empty());
  general(6, 10001);
  EXPECT_EQ(effectsIn(top), std::vector<std::string>{"newHero@386,105"});
}

// A list of generals reaches each row of the open general list once, after
// its last general, however many it holds; the rows then show the generals
// in their order, the removed ones gone.
TEST_F(Screens, AListOfGeneralsRedrawsTheGeneralListOnceAfterItsLastGeneral) {
  general(1, 10001);
  ctl->showWuJiangLieBiaoView();
  advance(1000);
  auto* v = shown<WuJiangLieBiaoView>();
  ASSERT_TRUE(v);
  int sets = 0;
  auto& rows = *v->mList_Wujiangliebiao;
  rows.setItemRendererFactory([&sets] { return std::make_shared<CountingRow>(sets); });
  advance(100);
  struct Case {
    const char* what;
    int from, to;  // the generals' ids
    int tid;       // 0: removed
    size_t left;   // the generals after it
  } cases[] = {{"sixty new generals", 2, 61, 10002, 61},
               {"the same sixty changed", 2, 61, 10003, 61},
               {"twenty of them gone", 42, 61, 0, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::xp::data::GeneralList list;
    for (int iid = c.from; iid <= c.to; ++iid) {
      auto* g = list.add_generals();
      g->set_iid(iid);
      g->set_tid(c.tid);
      g->set_level(3);
    }
    sets = 0;
    push(list);
    advance(100);
    // A row is told at most twice (its placeholder replaced while the rows
    // are in step, then their catch-up), not once for every general.
    EXPECT_LE(sets, 2 * static_cast<int>(rows.activeRendererCount()));
    const auto& shownGenerals = military->generalListCollectionAtLeast4();
    ASSERT_EQ(military->generalListCollection()->length(), c.left);
    ASSERT_GT(rows.activeRendererCount(), 0u);
    for (size_t i = 0; i < shownGenerals->length(); ++i) {
      auto* row = rows.rendererFor(i);
      if (!row) continue;
      const auto* item = row->dataAs<model::ListCollection::Item>();
      ASSERT_TRUE(item) << "row " << i;
      EXPECT_EQ(*item, shownGenerals->getItemAt(i)) << "row " << i;
    }
  }
}

TEST_F(Screens, ACellsCountAndBlockFollowTheSoldiersAgainstTheCapacity) {
  general(1, 10003, 1);
  for (int pos = 0; pos < 9; ++pos) unit(pos, 0, 0, 0);
  lord->setLevel(1);  // 100 a unit
  struct Case {
    int soldiers;
    unsigned figures;
  };
  ctl->showBuZhenView();
  advance(1000);
  auto* v = shown<BuZhenView>();
  ASSERT_TRUE(v);
  for (Case c : {Case{29, 2}, Case{30, 2}, Case{100, 9}}) {
    v->setArmyUnit(0, 3, 2, c.soldiers, 100);
    EXPECT_EQ(v->armyAt(0)->soldierCount(), c.figures) << c.soldiers;
    EXPECT_EQ(v->countAt(0), std::to_string(c.soldiers));
  }
  v->setArmyUnit(0, 3, 2, 50, 0);  // no capacity: no figures, no division
  EXPECT_EQ(v->armyAt(0)->soldierCount(), 0u);
  v->setArmyUnit(0, 0, 0, 0, 100);
  EXPECT_FALSE(v->armyAt(0));
}

TEST_F(Screens, TheOfficeEndsItsWaitOnAListThatLeavesSlotFourAsItWas) {
  ::xp::data::GeneralCandidateList list;
  for (int tid : {10001, 10002, 10003, 0}) list.add_candidates(tid);
  push(list);
  ctl->showZhaoXianFuView();
  advance(1000);
  auto* v = shown<ZhaoXianFuView>();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->mPan_WuJiang1->getChildByName("Lab_Name") ? true : false, true);
  ctl->refreshRecruit(false);  // a five-star candidate: the warning first
  ASSERT_EQ(okActions.size(), 1u);
  EXPECT_TRUE(context.sentOf<::xp::req::RefreshRecruit>().empty());
  okActions[0]();
  EXPECT_TRUE(ctl->isWaitingRefreshCandidateResult());
  ctl->refreshRecruit(false);  // a second press while the first is unanswered
  okActions[1]();
  EXPECT_EQ(context.sentOf<::xp::req::RefreshRecruit>().size(), 1u);
  ::xp::data::GeneralCandidateList next;
  for (int tid : {10003, 10001, 10002, 0}) next.add_candidates(tid);
  push(next);
  EXPECT_FALSE(ctl->isWaitingRefreshCandidateResult());
  auto name =
      std::dynamic_pointer_cast<platform::ui::Label>(v->mPan_WuJiang1->getChildByName("Lab_Name"));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), "Zhang");
}

// The office reads the lord's reputation level: its title on the screen,
// the paid refresh's price from that level's record (the last price past the
// list's end, 50 for a level without a record), and the help's chances as
// many as that record lists.
TEST_F(Screens, TheOfficeShowsTheTitleAndPricesByTheReputationLevel) {
  model::TableSource::Use use{&tables, nullptr};
  lord->setReputation(10);
  lord->setGold(10);
  ctl->showZhaoXianFuView();
  advance(1000);
  auto* v = shown<ZhaoXianFuView>();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->mLab_ShengWang->text(), "Commoner");
  struct Case {
    int64_t reputation;
    int paidBefore;
    const char* price;
    bool sent;
  } cases[] = {
      {10, 0, "刷新需要10元宝（现有10），确定刷新吗？", true},
      {10, 1, "刷新需要30元宝（现有10），确定刷新吗？", false},
      {10, 7, "刷新需要30元宝（现有10），确定刷新吗？", false},
      {150, 0, "刷新需要50元宝（现有10），确定刷新吗？", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    lord->setReputation(c.reputation);
    lord->set(model::JunZhuModel::RecruitRefreshTimes2, c.paidBefore);
    asked.clear();
    okActions.clear();
    const size_t before = context.sentOf<::xp::req::RefreshRecruit>().size();
    ctl->refreshRecruit(true);
    ASSERT_EQ(okActions.size(), 1u);
    EXPECT_EQ(asked.at(0), c.price);
    okActions[0]();
    EXPECT_EQ(context.sentOf<::xp::req::RefreshRecruit>().size() - before, c.sent ? 1u : 0u);
    if (!c.sent) {
      EXPECT_EQ(asked.back().rfind("gold:", 0), 0u);
    }
    ::xp::data::GeneralCandidateList answer;  // lets the next refresh go
    push(answer);
  }
  EXPECT_EQ(v->mLab_ShengWang->text(), "Elder");

  lord->setReputation(10);
  v->onBtnHelp();
  advance(1000);
  auto* help = shown<ZhaoXianFuShuoMingView>();
  ASSERT_TRUE(help);
  EXPECT_EQ(help->mLab_YiXing->text(), "一星武将：常见");
  EXPECT_EQ(help->mLab_SanXing->text(), "三星武将：少见");
  EXPECT_NE(help->mLab_SiXing->text(), "四星武将：稀有");  // the level lists three
}

// Each screen of generals takes its heads in one batch before it opens and
// gives them back when it closes; a restart gives back what is held.
TEST_F(Screens, TheGeneralsScreensHoldTheirHeadsFromBeforeTheyOpenUntilTheyClose) {
  general(1, 10001);  // figure 12, reborn as 10501 (figure 112)
  general(2, 10002);  // figure 7
  for (int pos = 0; pos < 9; ++pos) unit(pos, 0, 0, 0);
  ::xp::data::GeneralCandidateList list;
  for (int tid : {10003, 0, 0, 0}) list.add_candidates(tid);  // figure 3
  push(list);
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void()> open;
    const char* key;
    Names names;
  } cases[] = {
      {"the general list",
       [&] { ctl->showWuJiangLieBiaoView(); },
       WuJiangLieBiaoView::Key,
       {"commonHead_012", "uiHead_012", "commonHead_007", "uiHead_007", "commonHead_000"}},
      {"the formation",
       [&] { ctl->showBuZhenView(); },
       BuZhenView::Key,
       {"uiHead_012", "head_012", "uiHead_007", "head_007"}},
      {"the office",
       [&] { ctl->showZhaoXianFuView(); },
       ZhaoXianFuView::Key,
       {"commonHead_003", "commonHead_000"}},
      {"the rebirth",
       [&] {
         ctl->showWuJiangView(0);
         advance(1000);
         host.loadRequests.clear();  // the general screen's own
         ctl->showWuJiangZhuanShengView();
       },
       WuJiangZhuanShengView::Key,
       {"commonHead_112"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.loadRequests.clear();
    c.open();
    advance(1000);
    ASSERT_TRUE(views->isViewInStage(c.key));
    ASSERT_FALSE(host.loadRequests.empty());
    EXPECT_EQ(host.loadRequests.front(), c.names);  // before the screen's own
    for (const auto& name : c.names) EXPECT_GE(host.references[name], 1) << name;
    views->closeView(c.key);
    views->closeView(WuJiangView::Key);
    advance(1000);
    for (const auto& name : c.names) EXPECT_EQ(host.references[name], 0) << name;
  }
  ctl->showWuJiangLieBiaoView();
  advance(1000);
  ASSERT_EQ(host.references["uiHead_007"], 1);
  ctl->reset();  // a restart
  EXPECT_EQ(host.references["uiHead_007"], 0);
}

// A refresh's new candidates are drawn with their heads taken; the heads of
// the candidates before go back then.
TEST_F(Screens, TheOfficeSwapsTheHeadsItHoldsWhenARefreshIsDrawn) {
  ::xp::data::GeneralCandidateList list;
  for (int tid : {10003, 0, 0, 0}) list.add_candidates(tid);
  push(list);
  ctl->showZhaoXianFuView();
  advance(1000);
  auto* v = shown<ZhaoXianFuView>();
  ASSERT_TRUE(v);
  ASSERT_EQ(host.references["commonHead_003"], 1);
  ctl->refreshRecruit(false);
  ASSERT_TRUE(ctl->isWaitingRefreshCandidateResult());
  ::xp::data::GeneralCandidateList next;
  for (int tid : {10001, 0, 0, 0}) next.add_candidates(tid);
  push(next);
  EXPECT_FALSE(ctl->isWaitingRefreshCandidateResult());
  EXPECT_EQ(host.references["commonHead_012"], 1);
  EXPECT_EQ(host.references["commonHead_003"], 0);
  EXPECT_EQ(host.references["commonHead_000"], 1);
  auto name =
      std::dynamic_pointer_cast<platform::ui::Label>(v->mPan_WuJiang1->getChildByName("Lab_Name"));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), "Guan");
  views->closeView(ZhaoXianFuView::Key);
  advance(1000);
  EXPECT_EQ(host.references["commonHead_012"], 0);
  EXPECT_EQ(host.references["commonHead_000"], 0);
}

TEST_F(Screens, ARecruitButtonIsPaidExactlyWhileItsCandidateCostsGold) {
  ::xp::data::GeneralCandidateList list;
  for (int tid : {10001, 10002, 0, 0}) list.add_candidates(tid);  // money; gold; empty
  push(list);
  ctl->showZhaoXianFuView();
  advance(1000);
  auto* v = shown<ZhaoXianFuView>();
  ASSERT_TRUE(v);
  EXPECT_FALSE(view::isPaid(*v->btnZhaoMu(1)));
  EXPECT_TRUE(view::isPaid(*v->btnZhaoMu(2)));
  EXPECT_TRUE(view::isPaid(*v->mBtn_YuanBao));
  ::xp::data::GeneralCandidateList next;
  for (int tid : {10002, 10001, 0, 0}) next.add_candidates(tid);
  push(next);
  EXPECT_TRUE(view::isPaid(*v->btnZhaoMu(1)));
  EXPECT_FALSE(view::isPaid(*v->btnZhaoMu(2)));
}

TEST_F(Screens, TheDismissalActsOnTheGeneralOfThePressAndNothingWhenItIsGone) {
  general(1, 10003);
  general(2, 10003);
  ctl->showWuJiangView(0);
  advance(1000);
  ASSERT_TRUE(shown<WuJiangView>());
  ctl->cb_fireGenera();
  ASSERT_EQ(okActions.size(), 1u);
  ::xp::data::General gone;
  gone.set_iid(1);
  gone.set_tid(0);
  push(gone);  // dismissed elsewhere before the OK
  okActions[0]();
  EXPECT_TRUE(context.sentOf<::xp::req::FireGeneral>().empty());
  unit(0, 2, 1, 10);  // a general leading a unit is not dismissed
  ctl->showWuJiangView(0);
  advance(1000);
  ctl->cb_fireGenera();
  EXPECT_EQ(okActions.size(), 1u);
}

TEST_F(Screens, TheBarracksShowsTheSpeedUpOnlyForTheTypeItRecruits) {
  pushBarracksTraining(600000);
  ctl->showBingYingView(13);
  advance(1000);
  auto* v = shown<BingYingView>();
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->recruitShown(1));
  EXPECT_FALSE(v->recruitShown(2));
  EXPECT_TRUE(v->recruitShown(3));
  EXPECT_FALSE(v->mBtn_Qiangdunzhaomu->isEnabled());  // only the type in training
  EXPECT_EQ(v->mLab_Daokongxian->text(), "100");
}

// A recruitment whose countdown runs out on the screen ends there: its row is
// idle again and all three types may be recruited, before the server says so.
TEST_F(Screens, ABarracksRowWhoseCountdownEndsIsIdleWithEveryRecruitEnabled) {
  pushBarracksTraining(3500);
  ctl->showBingYingView(13);
  advance(1000);
  auto* v = shown<BingYingView>();
  ASSERT_TRUE(v);
  ASSERT_FALSE(v->recruitShown(2));
  EXPECT_TRUE(v->mBtn_Daojiasu->visible);
  EXPECT_FALSE(v->mBtn_Qiangdunzhaomu->isEnabled());
  advance(3500);
  EXPECT_TRUE(v->recruitShown(2));
  EXPECT_FALSE(v->mBtn_Daojiasu->visible);
  EXPECT_FALSE(v->mLab_Daolengque->visible);
  for (auto* recruit : {&v->mBtn_Qiangdunzhaomu, &v->mBtn_Daozhaomu, &v->mBtn_Gongzhaomu})
    EXPECT_TRUE((*recruit)->isEnabled());
}

TEST_F(Screens, OnlyTheLookedUpGeneralTakingItsTargetClosesTheRebirth) {
  general(1, 10001);  // rebirth target 10501
  lord->setMoney(1e9);
  ctl->showWuJiangView(0);
  advance(1000);
  ctl->showWuJiangZhuanShengView();
  advance(1000);
  ASSERT_TRUE(shown<WuJiangZhuanShengView>());
  struct Case {
    const char* what;
    int64_t iid;
    int tid;
    bool candidate;
  };
  for (const Case& c : {Case{"a candidate list", 1, 10002, true},
                        Case{"another general's template", 2, 10003, false},
                        Case{"the general's own template again", 1, 10001, false}}) {
    if (c.candidate) {
      ::xp::data::GeneralCandidateList list;
      list.add_candidates(c.tid);
      push(list);
    } else {
      general(c.iid, c.tid);
    }
    advance(1000);
    EXPECT_TRUE(shown<WuJiangZhuanShengView>()) << c.what;
  }
  ::xp::data::General reborn;
  reborn.set_iid(1);
  reborn.set_tid(10501);
  push(reborn);
  advance(1000);
  EXPECT_FALSE(shown<WuJiangZhuanShengView>());
}

TEST_F(Screens, TheDeificationEffectPlaysOnThePushedChangeAndOffersTheLevelMostHold) {
  general(1, 10001);
  ::xp::data::General dup;
  for (auto [iid, stren] : {std::pair{2, 1}, std::pair{3, 3}}) {
    dup.set_iid(iid);
    dup.set_tid(10001);
    dup.set_stren(stren);
    push(dup);
  }
  ctl->showWuJiangView(0);
  advance(1000);
  ctl->showWuJiangFengShenView();
  advance(1000);
  auto* v = shown<WuJiangFengShenView>();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->itemStren(), 3);  // one each at 1 and 3: the higher
  ctl->cb_onBtnWuJiangTalvorin();
  ASSERT_EQ(okActions.size(), 1u);
  okActions[0]();
  const auto sent = context.sentOf<::xp::req::GeneralStren>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->stren(), 3);
  EXPECT_EQ(v->effectsPlayed(), 0);  // not at the press
  ::xp::data::General up;
  up.set_iid(1);
  up.set_stren(1);
  push(up);
  EXPECT_EQ(v->effectsPlayed(), 1);
}

// The deification's second change effect plays on the row of the last
// attribute that gains (command, force, brains in that order).
TEST_F(Screens, TheDeificationsRowEffectPlaysOnTheLastAttributeThatGains) {
  struct Case {
    int tid;
    const char* row;
  } cases[] = {
      {10001, "bianhua@371,192"},  // a force general gaining on all three: brains is last
      {10006, "bianhua@371,112"},  // a command general gaining on command alone
      {10007, "bianhua@371,152"},  // a force general gaining on force alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tid);
    general(1, c.tid);
    general(2, c.tid);  // its duplicate
    ctl->showWuJiangView(0);
    advance(1000);
    ctl->showWuJiangFengShenView();
    advance(1000);
    auto* v = shown<WuJiangFengShenView>();
    ASSERT_TRUE(v);
    v->playEffect();
    const auto effects = effectsIn(*v->control());
    EXPECT_EQ(effects, (std::vector<std::string>{"qianghua@91,27", "bianhua@371,45", c.row}));
    views->closeView(WuJiangFengShenView::Key);
    views->closeView(WuJiangView::Key);
    advance(1000);
    ::xp::data::General gone;
    for (int iid : {1, 2}) {
      gone.set_iid(iid);
      gone.set_tid(0);
      push(gone);
    }
  }
}

// The rebirth plays "zhuan" when it shows; at the server's answer it plays
// it again, closes at its end and half a second later the reborn effect
// plays over the stage.
TEST_F(Screens, TheRebirthPlaysItsEffectClosesAndThenPlaysTheRebornOneOnTop) {
  general(1, 10001);  // rebirth target 10501
  ctl->showWuJiangView(0);
  advance(1000);
  ctl->showWuJiangZhuanShengView();
  advance(1000);
  auto* v = shown<WuJiangZhuanShengView>();
  ASSERT_TRUE(v);
  ASSERT_TRUE(v->effect());
  EXPECT_EQ(v->effect()->effectName(), "zhuan");
  EXPECT_EQ(v->effect()->x, WuJiangZhuanShengView::EffectX);
  EXPECT_EQ(v->effect()->y, WuJiangZhuanShengView::EffectY);
  ::xp::data::General reborn;
  reborn.set_iid(1);
  reborn.set_tid(10501);
  push(reborn);
  EXPECT_EQ(effectsIn(*v->control()), std::vector<std::string>{"zhuan@43,32"});
  auto& top = *host.layer(Constants::LayerTop);
  int firstSeenMs = -1;
  for (int ms = 0; ms < 3000 && firstSeenMs < 0; ms += 16) {
    advance(16);
    const auto onTop = effectsIn(top);
    if (!onTop.empty()) {
      EXPECT_EQ(onTop, std::vector<std::string>{"zhuansheng@386,105"});
      EXPECT_FALSE(shown<WuJiangZhuanShengView>()) << "the screen closed first";
      firstSeenMs = ms;
    }
  }
  EXPECT_GE(firstSeenMs, 480);
  EXPECT_FALSE(v->effect());  // released with the screen
}

// With its general gone (the general screen closed, the looked-up general
// forgotten), an open rebirth screen stays as it is: its button sends nothing.
TEST_F(Screens, ARebirthWhoseGeneralIsGoneStaysOpenAndSendsNothing) {
  lord->setMoney(1e9);
  general(1, 10001);
  ctl->showWuJiangView(0);
  advance(1000);
  ctl->showWuJiangZhuanShengView();
  advance(1000);
  views->closeView(WuJiangView::Key);
  advance(1000);
  auto* rebirth = shown<WuJiangZhuanShengView>();
  ASSERT_TRUE(rebirth);
  const std::string name = rebirth->mLabel_Name->text();
  ASSERT_TRUE(rebirth->onBtnZhuanSheng);
  rebirth->onBtnZhuanSheng();
  EXPECT_TRUE(context.sentOf<::xp::req::Rebirth>().empty());
  general(1, 10001);  // a change of the general refreshes nothing either
  EXPECT_TRUE(shown<WuJiangZhuanShengView>());
  EXPECT_EQ(rebirth->mLabel_Name->text(), name);
}

TEST_F(Screens, RecruitingDeifyingAndRebirthGoOutOncePerPressUntilAnswered) {
  lord->setMoney(1e9);
  lord->setGold(1e6);
  general(1, 10001);  // rebirth target 10501
  general(2, 10001);  // its duplicate
  ::xp::data::GeneralCandidateList list;
  for (int tid : {10003, 0, 0, 0}) list.add_candidates(tid);
  push(list);
  // The office: two boxes of two presses, both OKed before the answer.
  ctl->showZhaoXianFuView();
  advance(1000);
  ctl->recruitGeneral(1);
  ctl->recruitGeneral(1);
  ASSERT_EQ(okActions.size(), 2u);
  okActions[0]();
  okActions[1]();
  EXPECT_EQ(context.sentOf<::xp::req::RecruitGeneral>().size(), 1u);
  views->closeView(ZhaoXianFuView::Key);
  advance(1000);
  // Deification: the same.
  ctl->showWuJiangView(0);
  advance(1000);
  ctl->showWuJiangFengShenView();
  advance(1000);
  ctl->cb_onBtnWuJiangTalvorin();
  ctl->cb_onBtnWuJiangTalvorin();
  ASSERT_EQ(okActions.size(), 4u);
  okActions[2]();
  okActions[3]();
  EXPECT_EQ(context.sentOf<::xp::req::GeneralStren>().size(), 1u);
  // Rebirth: the button itself, pressed twice.
  ctl->showWuJiangZhuanShengView();
  advance(1000);
  auto* rebirth = shown<WuJiangZhuanShengView>();
  ASSERT_TRUE(rebirth);
  for (int press = 0; press < 2; ++press)
    if (rebirth->onBtnZhuanSheng) rebirth->onBtnZhuanSheng();
  EXPECT_EQ(context.sentOf<::xp::req::Rebirth>().size(), 1u);
}

TEST_F(Screens, ARestartForgetsTheLookedUpGeneralAndTheModelItsMarksAndWorkingCopies) {
  general(1, 10001);
  for (int pos = 0; pos < 3; ++pos) unit(pos, 0, 0, 0);
  ctl->showWuJiangView(0);
  advance(1000);
  EXPECT_EQ(ctl->currentLookupGeneralIid(), 1);
  military->resetArmyUnitOperatingListCollection();
  military->setTempArmyUnitLeaderPos(1, 0);
  ASSERT_FALSE(military->armyUnitOperatingListCollection().empty());
  ctl->reset();
  military->reset();
  EXPECT_EQ(ctl->currentLookupGeneralIid(), 0);
  EXPECT_FALSE(ctl->isWaitingRefreshCandidateResult());
  EXPECT_TRUE(military->armyUnitOperatingListCollection().empty());
  // The next session's general is not put back by a mark of the last one.
  ::xp::data::General placed;
  placed.set_iid(1);
  placed.set_tid(10001);
  placed.set_state(1);
  placed.set_armyunitpos(4);
  push(placed);
  military->resetTempArmyUnitLeaders();
  EXPECT_EQ(military->getGeneralModel(1)->armyUnitPos(), 4);
}

TEST_F(Screens, EachTrainingRoomIsDrawnInThePanelOfItsPosition) {
  general(3, 10005, 2);  // training
  auto rooms = std::make_shared<controller::TrainRoomController>();
  rooms->setContext(&context.ctx);
  rooms->setCity(ctl->city());
  rooms->reset();
  ::xp::data::TrainRoomList list;
  for (auto [pos, general] : {std::pair{1, 3}, std::pair{3, 0}, std::pair{4, 0}}) {
    auto* r = list.add_list();
    r->set_pos(pos);
    r->set_general(general);
    r->set_endtime(models->systemModel()->serverTime() + 3600000);
  }
  push(list);
  rooms->showXiWuChangView();
  advance(1000);
  auto* v = shown<XiWuChangView>();
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->room(1)->speedUpShown());
  // The room's stars are the row of its general's quality.
  const int quality = military->getGeneralModel(3)->quality();
  ASSERT_GT(quality, 0);
  EXPECT_EQ(v->room(1)->mImg_Star->sourceName(), "Icon_star_shu" + std::to_string(quality));
  EXPECT_TRUE(v->room(3)->trainShown());  // not in panel 2, the second room sent
  EXPECT_TRUE(v->room(4)->trainShown());
  // Room 2 the server has not sent: not open, nothing to press in it.
  EXPECT_TRUE(v->room(2)->locked());
  EXPECT_FALSE(v->room(2)->trainShown());
  EXPECT_FALSE(v->room(2)->mImg_TouXiang->visible);
  EXPECT_EQ(v->mLab_ShuaXinShu->text(), "2/3");
  ::xp::data::TrainRoom freed;
  freed.set_pos(1);
  freed.set_general(0);
  push(freed);
  EXPECT_TRUE(v->room(1)->trainShown());
  EXPECT_EQ(v->mLab_ShuaXinShu->text(), "3/3");
  // Opened later, it shows as any free room.
  ::xp::data::TrainRoom opened;
  opened.set_pos(2);
  opened.set_general(0);
  push(opened);
  EXPECT_FALSE(v->room(2)->locked());
  EXPECT_TRUE(v->room(2)->trainShown());
  EXPECT_TRUE(v->room(2)->mImg_TouXiang->visible);
}

// The general list and the training ground's picker at rest show whole
// cards only, and an arrow at each side past which more cards lie: none with
// five entries or fewer, the right one with eight until the list is at its
// end, then the left one.
TEST_F(Screens, TheGeneralListsShowWholeCardsAndArrowsWhereMoreLie) {
  auto rooms = std::make_shared<controller::TrainRoomController>();
  rooms->setContext(&context.ctx);
  rooms->setCity(ctl->city());
  rooms->reset();
  ::xp::data::TrainRoomList free;
  auto* room = free.add_list();
  room->set_pos(1);
  room->set_general(0);
  push(free);
  struct Shown {
    platform::ui::List* list;
    bool left, right;
  };
  const auto lookAt = [&](const char* key) -> std::optional<Shown> {
    if (auto* v = shown<WuJiangLieBiaoView>(); v && key == WuJiangLieBiaoView::Key)
      return Shown{&*v->mList_Wujiangliebiao, v->mImg_JianTouZuo->visible,
                   v->mImg_JianTouYou->visible};
    if (auto* v = shown<XiWuChangLieBiaoView>(); v && key == XiWuChangLieBiaoView::Key)
      return Shown{&*v->mList_Wujiangliebiao, v->mImg_JianTouZuo->visible,
                   v->mImg_JianTouYou->visible};
    return std::nullopt;
  };
  struct Case {
    const char* key;
    int generals;
    bool atEnd;
    bool left, right;
  } cases[] = {{WuJiangLieBiaoView::Key, 2, false, false, false},
               {XiWuChangLieBiaoView::Key, 2, false, false, false},
               {WuJiangLieBiaoView::Key, 8, false, false, true},
               {WuJiangLieBiaoView::Key, 8, true, true, false},
               {XiWuChangLieBiaoView::Key, 8, false, false, true},
               {XiWuChangLieBiaoView::Key, 8, true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " with " + std::to_string(c.generals) +
                 (c.atEnd ? " at the end" : " at the start"));
    for (int i = 1; i <= c.generals; ++i) general(i, 10001 + (i - 1) % 3);
    if (c.key == WuJiangLieBiaoView::Key)
      ctl->showWuJiangLieBiaoView();
    else {
      // Without the controller manager the picker opens at once, its heads not preloaded.
      auto* controllers = std::exchange(context.ctx.controllersPtr, nullptr);
      rooms->showXiWuChangLieBiaoView(1);
      context.ctx.controllersPtr = controllers;
    }
    advance(1000);
    auto at = lookAt(c.key);
    ASSERT_TRUE(at);
    auto& list = *at->list;
    if (c.atEnd) list.setHorizontalScrollPosition(list.maxHorizontalScrollPosition());
    advance(100);
    at = lookAt(c.key);
    EXPECT_EQ(at->left, c.left);
    EXPECT_EQ(at->right, c.right);
    const size_t entries = list.dataProvider()->length();
    int whole = 0;
    for (size_t i = 0; i < entries; ++i) {
      auto* card = list.rendererFor(i);
      if (!card || !card->visible) continue;
      const double left = card->x - list.horizontalScrollPosition(), right = left + card->width();
      if (right <= 0 || left >= list.viewWidth()) continue;
      EXPECT_TRUE(left >= 0 && right <= list.viewWidth())
          << "card " << i << " at " << left << ".." << right << " is cut at the list's edge";
      ++whole;
    }
    EXPECT_EQ(whole, std::min<int>(5, static_cast<int>(entries)));
    views->closeView(c.key);
    advance(1000);
  }
}

}  // namespace
}  // namespace military_test
