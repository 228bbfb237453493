// The formation's edits on the working copies: the fill, withdrawing,
// choosing a general, drops and the save, with copies found by position.
#include "client/controller/military/FormationEdit.h"

#include <gtest/gtest.h>

#include "MilitaryFixture.h"

namespace military_test {
namespace {

using controller::military::FormationEdit;
using controller::military::FormationLimits;
using controller::military::FormationMode;

// Sets up generals, units and soldiers in the military model, then drives a FormationEdit over
// working copies of the units and checks what each edit accepts, refuses or changes. The lord's
// values allow three army units and one alternate. Grid positions run from 0 upwards and match
// their cells; reinforcements have negative positions, with cells 3, 4 and 5 of the Alternates
// mode standing for -1, -2 and -3. Edits change the copies and the generals' marks, and save turns
// the copies into a request or a refusal text.
struct Formation : ::testing::Test, MilitaryFixture {
  Formation() {
    lord->set(model::JunZhuModel::ArmyUnitNum, 3);
    lord->set(model::JunZhuModel::AlternateNum, 1);
  }
  // Call it after the units are in place: the copies are renewed here, and a unit added later has
  // none.
  FormationEdit edit() {
    military->resetArmyUnitOperatingListCollection();
    military->resetAlternatesOperatingListCollection();
    return FormationEdit(*military, ctl->formationLimits());
  }
  // Dereferences the copy unchecked, so the position must have one.
  int soldiersAt(const FormationEdit& e, int pos) { return e.copyAtPos(pos)->armyNum(); }
};

TEST_F(Formation, TheFillTopsUpFromFreeSoldiersAndNamesTheFirstShortage) {
  struct Case {
    const char* what;
    // All spearmen, those already in units included: 420 in total with 300 held leaves 120 free.
    int spearTotal;
    std::vector<std::array<int, 4>> units;  // pos, general, type, soldiers
    std::map<int, int> expected;            // pos: soldiers after the fill
    bool shortage;
  };
  // A unit takes up to 500. With 600 free, the first gets 500 and the second 100, which is no
  // shortage; one is reported when a unit needing soldiers finds none left, as when 500 are all
  // held already.
  const std::vector<Case> cases = {
      {"300 held and 120 free: 420", 420, {{0, 1, 1, 300}}, {{0, 420}}, false},
      {"a full reinforcement takes its spearmen",
       1000,
       {{-1, 1, 1, 500}, {0, 2, 1, 0}},
       {{-1, 500}, {0, 500}},
       false},
      {"the second unit short of the same type",
       600,
       {{0, 1, 1, 0}, {1, 2, 1, 0}},
       {{0, 500}, {1, 100}},
       false},
      {"nothing free at all", 500, {{0, 1, 1, 500}, {1, 2, 1, 0}}, {{0, 500}, {1, 0}}, true},
      {"a copy whose general the lord does not own is left alone",
       1000,
       {{0, 99, 1, 0}},
       {{0, 0}},
       false},
      {"a reinforcement place beyond the limit is not filled",
       1000,
       {{-1, 1, 1, 0}, {-2, 2, 1, 0}},
       {{-1, 500}, {-2, 0}},
       false},
  };
  for (const auto& c : cases) {
    military->reset();
    general(1, 10003, 1, 1, 0);
    general(2, 10003, 1, 1, 1);
    army(1, 0, c.spearTotal);
    for (const auto& u : c.units) unit(u[0], u[1], u[2], u[3]);
    auto e = edit();
    auto filled = e.fill();
    for (const auto& [pos, soldiers] : c.expected)
      EXPECT_EQ(soldiersAt(e, pos), soldiers) << c.what;
    EXPECT_EQ(filled.shortage.has_value(), c.shortage) << c.what;
  }
}

TEST_F(Formation, CopiesAreFoundByPositionWhateverTheServerSent) {
  // Only positions 4 and -1 came: cell 4 is the copy at position 4.
  general(1, 10003);
  unit(4, 0, 0, 0);
  unit(-1, 0, 0, 0);
  auto e = edit();
  EXPECT_EQ(e.copyAtCell(FormationMode::Grid, 4)->pos(), 4);
  // A copy exists at list index 0, but none at position 0; looking up by index would return the
  // wrong unit.
  EXPECT_FALSE(e.copyAtCell(FormationMode::Grid, 0));
  EXPECT_EQ(e.copyAtCell(FormationMode::Alternates, 3)->pos(), -1);
  EXPECT_FALSE(e.choose(FormationMode::Grid, 0, *military->getGeneralModel(1)));
  EXPECT_TRUE(e.choose(FormationMode::Grid, 4, *military->getGeneralModel(1)));
}

TEST_F(Formation, APlacedGeneralCannotBePlacedTwiceAndTheSaveRefusesATwiceNamedOne) {
  general(1, 10003);
  gridOf(9);
  auto e = edit();
  // A reference to the model's own general, so the mark set by the first choose is seen by the
  // second.
  auto& g = *military->getGeneralModel(1);
  EXPECT_TRUE(e.choose(FormationMode::Grid, 0, g));
  EXPECT_FALSE(e.choose(FormationMode::Grid, 1, g));  // marked in unit 0 now
  EXPECT_TRUE(e.save().request);
  // Writes past choose and its check, so save has to find the duplicate by itself.
  e.copyAtPos(1)->setGeneral(1);  // however it came to be
  auto save = e.save();
  EXPECT_FALSE(save.request);
  EXPECT_NE(save.refusal.find("two units"), std::string::npos);
}

TEST_F(Formation, ChoosingRespectsTheLimitAndKeepsSoldiersOfTheSameType) {
  for (int i = 1; i <= 5; ++i) general(i, i == 4 ? 10001 : 10003);  // 10001 is a spearman
  gridOf(9);
  auto e = edit();
  for (int cell = 0; cell < 3; ++cell)
    EXPECT_TRUE(e.choose(FormationMode::Grid, cell, *military->getGeneralModel(cell + 1)));
  // Three cells are taken, and filling a fourth would exceed the limit. The replacement in cell 0
  // below passes because the number of placed generals stays at three.
  EXPECT_FALSE(e.choose(FormationMode::Grid, 5, *military->getGeneralModel(5)));  // limit 3
  e.copyAtPos(0)->setArmyNum(200);
  EXPECT_TRUE(e.choose(FormationMode::Grid, 0, *military->getGeneralModel(5)));  // a replacement
  EXPECT_EQ(soldiersAt(e, 0), 200);                                              // same type: kept
  EXPECT_TRUE(military->getGeneralModel(1)->isIdel());  // the replaced one is free again
  EXPECT_TRUE(e.choose(FormationMode::Grid, 0, *military->getGeneralModel(4)));
  EXPECT_EQ(soldiersAt(e, 0), 0);  // another type: emptied
  EXPECT_TRUE(e.withdraw(FormationMode::Grid, 0));
  EXPECT_FALSE(e.withdraw(FormationMode::Grid, 0));  // empty now
  EXPECT_TRUE(military->getGeneralModel(4)->isIdel());
}

TEST_F(Formation, DropsSwapPositionsAndAreRefusedOnDisabledCells) {
  gridOf(9);
  for (int pos : {-1, -2, -3}) unit(pos, 0, 0, 0);
  general(1, 10003);
  // Rewrites the unit gridOf put at position 0 instead of adding one; the 12 copies counted at the
  // end rely on that.
  unit(0, 1, 2, 100);
  auto e = edit();
  EXPECT_TRUE(e.drop(FormationMode::Grid, 0, 8));
  EXPECT_EQ(soldiersAt(e, 8), 100);
  // The empty copy from position 8 has come here: a drop exchanges the two positions and loses
  // neither copy.
  EXPECT_EQ(soldiersAt(e, 0), 0);
  // Alternate limit 1: the places of -2 and -3 (cells 4 and 5) take no drops.
  EXPECT_TRUE(e.cellEnabled(FormationMode::Alternates, 3));
  EXPECT_FALSE(e.cellEnabled(FormationMode::Alternates, 4));
  EXPECT_FALSE(e.drop(FormationMode::Alternates, 3, 4));
  EXPECT_TRUE(e.drop(FormationMode::Alternates, 3, 3));  // its own cell
  const auto save = e.save();
  ASSERT_TRUE(save.request);
  // Nine grid units and three reinforcements: empty copies and those on disabled cells are sent
  // too.
  EXPECT_EQ(save.request->armyunits_size(), 12);
}

TEST_F(Formation, ASaveWithAnotherCountOfCopiesIsRefusedNotThrown) {
  gridOf(2);
  auto e = edit();
  // The model now has three units against two copies.
  unit(5, 0, 0, 0);  // a unit the copies do not have
  // Declared outside the macro so that its result can be checked afterwards.
  FormationEdit::Save save;
  EXPECT_NO_THROW(save = e.save());
  EXPECT_FALSE(save.request);
  EXPECT_FALSE(save.refusal.empty());
}

}  // namespace
}  // namespace military_test
