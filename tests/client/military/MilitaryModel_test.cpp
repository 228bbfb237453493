// The military models: a general's template and shares, an army type's
// record in force and research bonuses, a unit's power, and the military
// model's lists, leader and provisional marks.
#include <gtest/gtest.h>

#include "MilitaryFixture.h"

namespace military_test {
namespace {

using model::ArmyModel;
using model::ArmyUnitModel;
using model::GeneralModel;
using model::MilitaryLinks;

struct Models : ::testing::Test, MilitaryFixture {
  std::shared_ptr<GeneralModel> display(int tid) {
    auto g = model::Model::create<GeneralModel>("", military->links());
    g->setTid(tid);
    return g;
  }
};

TEST_F(Models, AGeneralWithoutATemplateReadsTheFallbacksAndFollowsEachNewTemplate) {
  auto g = model::Model::create<GeneralModel>("", military->links());
  EXPECT_EQ(g->generalName(), "ERROR");
  EXPECT_EQ(g->figure(), 1);
  EXPECT_EQ(g->quality(), 1);
  EXPECT_EQ(g->armyType(), 0);
  EXPECT_EQ(g->iconName(), "commonHead_001");
  EXPECT_EQ(g->smallIconName(), "uiHead_001");
  EXPECT_EQ(g->roundIconName(), "head_001");
  EXPECT_EQ(g->skillIconName(), "");
  EXPECT_EQ(g->armyUnitPos(), GeneralModel::NoArmyUnitPos);
  EXPECT_TRUE(g->isIdel());
  g->setTid(10001);
  EXPECT_EQ(g->generalName(), "Guan");
  EXPECT_EQ(g->iconName(), "commonHead_012");
  g->setTid(10002);
  EXPECT_EQ(g->generalName(), "Zhuge");
  EXPECT_EQ(g->quality(), 5);
  EXPECT_EQ(GeneralModel::getGeneralAttrTypeName(0), "ERROR");
  EXPECT_EQ(GeneralModel::getGeneralAttrTypeName(4), "ERROR");
}

TEST_F(Models, ThePositionReadsOnlyWhileTheInUnitBitIsSet) {
  general(7, 10001, 1, 0);
  auto g = military->getGeneralModel(7);
  g->set(GeneralModel::ArmyUnitPos, 4);
  EXPECT_EQ(g->armyUnitPos(), GeneralModel::NoArmyUnitPos);
  g->set(GeneralModel::State, 1);
  g->set(GeneralModel::ArmyUnitPos, 0);
  EXPECT_EQ(g->armyUnitPos(), 0);
}

TEST_F(Models, SharesComeFromDeificationAndTheSuperRecordAndBasicsAreTheRest) {
  // An ordinary force general at deification 2: 5 per level on force, 2 on the others.
  general(1, 10001, 10, 0, 0, [](auto& m) {
    m.set_force(90), m.set_brains(40), m.set_command(70), m.set_forceadd(10), m.set_stren(2);
  });
  auto g = military->getGeneralModel(1);
  EXPECT_EQ(g->force(), 100);
  EXPECT_EQ(g->forceAppend(), 10);
  EXPECT_EQ(g->brainsAppend(), 4);
  EXPECT_EQ(g->forceBasic(), 90);
  EXPECT_EQ(g->totalAttrPoints(), 210);
  // Its super template: the gains of "superGeneral", the portrait before rebirth.
  auto super = display(10501);
  EXPECT_TRUE(super->isSuper());
  EXPECT_EQ(super->strenAddPoint(), 9);
  EXPECT_EQ(super->strenAddPoint2(), 4);
  EXPECT_EQ(super->presuperTid(), 10001);
  EXPECT_EQ(super->presuperFigure(), 12);
  EXPECT_EQ(display(10001)->presuperFigure(), 12);
}

TEST_F(Models, TheArmyRecordInForceFollowsTheResearchAndItsBonusesAreWholeDecimals) {
  army(2, 0, 0);
  auto blade = military->getArmyModel(2);
  EXPECT_EQ(blade->tid(), 2);  // "armys" of barracks record 1
  EXPECT_EQ(blade->level(), 1);
  EXPECT_EQ(blade->armyName(), "Blade");
  sciences[5] = {3, 5};  // the blade research at level 3 names record 5
  EXPECT_EQ(blade->armyName(), "Blade II");
  EXPECT_EQ(blade->level(), 3);
  EXPECT_EQ(blade->recruitCost(), 9);
  // +0.57 on attack 100: 57 and 157, although 100 x 0.57 is a hair below 57 in binary.
  sciences[8] = {1, 0.57};
  EXPECT_EQ(blade->attackAdd(), 57);
  EXPECT_EQ(blade->addedAttack(), 157);
  sciences[5] = {1, 99};  // a record the table lacks
  EXPECT_EQ(blade->armyName(), "ERROR");
  EXPECT_EQ(blade->totalAddedAttrPoints(), 0);
  EXPECT_EQ(ArmyModel::getArmyTypeName(4), "ERROR");
  EXPECT_EQ(ArmyModel::getSoldierResName(1), "soldiers02_p1");
  EXPECT_EQ(ArmyModel::getAttackEffectName(2, false), "generalAttack01P2");
}

TEST_F(Models, APowerIsCutTowardZeroAndNeedsTheGeneralAndTheArmyModel) {
  // 120 attribute points and a type of 31 points leading 50: 151 x 50 / 100 = 75.
  general(1, 10003, 1, 1, 0, [](auto& m) { m.set_force(80), m.set_brains(20), m.set_command(20); });
  unit(0, 1, 1, 50);
  auto u = military->getArmyUnit(0);
  EXPECT_EQ(u->power(*military), 0);  // no army model yet
  army(1, 0, 50);
  EXPECT_EQ(u->power(*military), 75);
  unit(1, 99, 1, 50);  // a general the lord does not own
  EXPECT_EQ(military->getArmyUnit(1)->power(*military), 0);
  EXPECT_EQ(military->totalArmyUnitsPower(), 75);
  // clone from a unit without soldiers leaves the copy without them
  auto copy = model::Model::create<ArmyUnitModel>();
  copy->setArmyNum(30);
  military->getArmyUnit(1)->clone(*copy);
  unit(2, 0, 0, 0);
  military->getArmyUnit(2)->clone(*copy);
  EXPECT_EQ(copy->armyNum(), 0);
  EXPECT_EQ(model::Model::create<ArmyUnitModel>()->pos(), -1);
}

TEST_F(Models, ThePaddedListHoldsFiveEntriesUntilTheSixthGeneral) {
  struct Case {
    int generals;
    size_t padded;
    size_t placeholders;
  };
  for (Case c : {Case{0, 5, 5}, Case{5, 5, 0}, Case{6, 6, 0}}) {
    military->reset();
    for (int i = 1; i <= c.generals; ++i) general(i, 10001);
    const auto& padded = military->generalListCollectionAtLeast4()->items();
    EXPECT_EQ(padded.size(), c.padded) << c.generals;
    size_t empty = 0;
    for (size_t i = 0; i < padded.size(); ++i) {
      if (padded[i]->name() == "Empty")
        ++empty;
      else
        EXPECT_EQ(padded[i], military->generalListCollection()->getItemAt(i));
    }
    EXPECT_EQ(empty, c.placeholders) << c.generals;
  }
  // Removing one of six leaves five and no placeholder; one of five, a placeholder at the end.
  ::xp::data::General gone;
  gone.set_iid(3);
  gone.set_tid(0);
  push(gone);
  EXPECT_EQ(military->generalListCollectionAtLeast4()->length(), 5u);
  gone.set_iid(4);
  push(gone);
  EXPECT_EQ(military->generalListCollectionAtLeast4()->length(), 5u);
  EXPECT_EQ(military->generalListCollectionAtLeast4()->getItemAt(4)->name(), "Empty");
  EXPECT_EQ(military->generalNumber(), 4);
}

TEST_F(Models, TheLeaderIsTakenByAHigherLevelOrAHigherSumInGroupOrder) {
  army(1, 0, 100);
  auto sum = [](int s) { return [s](::xp::data::General& m) { m.set_force(s); }; };
  general(1, 10003, 5, 1, -1, sum(100));
  general(2, 10003, 4, 1, 0, sum(120));
  unit(-1, 1, 1, 10);
  unit(0, 2, 1, 10);
  EXPECT_EQ(military->armyUnitsLeader()->iid(), 2);
  unit(-1, 2, 1, 10);
  unit(0, 1, 1, 10);
  EXPECT_EQ(military->armyUnitsLeader()->iid(), 1);
  unit(0, 1, 1, 0);  // 0 soldiers: not a leader
  EXPECT_EQ(military->armyUnitsLeader()->iid(), 2);
}

TEST_F(Models, ProvisionalMarksMoveGeneralsOutOfAndBackIntoTheIdleListByIid) {
  general(20, 10001);
  general(3, 10001);
  general(9, 10001, 1, 2);  // training: never idle
  auto idle = [this] {
    std::vector<int64_t> out;
    for (const auto& g : military->armyUnitGeneralListCollection()->items())
      out.push_back(std::static_pointer_cast<GeneralModel>(g)->iid());
    return out;
  };
  // Sorted by iid from the start, not in the order they came.
  EXPECT_EQ(idle(), (std::vector<int64_t>{3, 20}));
  military->setTempArmyUnitLeaderPos(20, 4);
  EXPECT_EQ(idle(), (std::vector<int64_t>{3}));
  EXPECT_EQ(military->getGeneralModel(20)->armyUnitPos(), 4);
  military->setTempArmyUnitLeaderPos(20, GeneralModel::NoArmyUnitPos);
  EXPECT_EQ(idle(), (std::vector<int64_t>{3, 20}));
  military->setTempArmyUnitLeaderPos(9, 1);
  military->resetTempArmyUnitLeaders();
  EXPECT_EQ(military->getGeneralModel(9)->state(), 2);  // its training bit kept
  EXPECT_EQ(military->getGeneralModel(9)->armyUnitPos(), GeneralModel::NoArmyUnitPos);
}

TEST_F(Models, AnIidAbove2To53NamesItsGeneralExactly) {
  const int64_t big = (int64_t{1} << 53) + 1;
  general(big, 10001);
  auto g = military->getGeneralModel(big);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->iid(), big);
  EXPECT_FALSE(military->getGeneralModel(big - 1));
}

}  // namespace
}  // namespace military_test
