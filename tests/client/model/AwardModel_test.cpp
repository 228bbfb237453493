/*
 * Checks how an award record becomes a model and how that model words it for the player. Tests
 * fill an xp::data::Award, pass it to createAwardModel and read back amounts, items and texts.
 * Names come from the tables and texts that a TableSource::Use puts in force, so one has to be
 * alive while a text is read. The long sentence and the single-line texts follow different rules
 * for blanks and for counts of 0, which is why both are checked on the same award.
 */
#include "client/model/AwardModel.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"
#include "client/utils/TextTable.h"
#include "xp/data.pb.h"

using quorvel::model::AwardModel;
using quorvel::model::TableSource;

namespace {

// The separator is spliced into the XML unescaped, so it must not hold a quote, an ampersand or an
// opening angle bracket.
quorvel::utils::TextTable makeTexts(const char* separator) {
  pugi::xml_document doc;
  doc.load_string((std::string(R"(<texts>
      <text key="Get" value="获得："/><text key="Caesura" value=")") +
                   separator + R"("/>
      <text key="QiangBing" value="枪兵"/><text key="DaoBing" value="刀兵"/>
      <text key="ExpName" value="经验"/><text key="ResName_Money" value="铜钱"/>
      <text key="ResName_Iron" value="铁矿"/><text key="ResName_Food" value="粮食"/>
      <text key="ResName_Gold" value="元宝"/><text key="ReputationName" value="声望"/>
      <text key="ActionPointName" value="行动力"/><text key="RedPoint" value="红点"/>
      <text key="ResName_Score" value="积分"/></texts>)")
                      .c_str());
  return quorvel::utils::TextTable(doc);
}

// Built once and shared by the tests, which makes its address good for every TableSource::Use. Ids
// left out here, such as item 3002 and general 7, serve as the cases without a record.
const quorvel::utils::DataTable& tables() {
  static const quorvel::utils::DataTable table(
      "<item>\r\n[id:int,name:String]\r\n{6001;行军令}\r\n"
      "<gem>\r\n[id:int,name:String,icon:int]\r\n{3011;红宝石;3011}\r\n"
      "<general>\r\n[id:int,name:String,figure:int,quality:int]\r\n{10001;关羽;7;5}\r\n");
  return table;
}

// The tests read the tables and texts above.
struct AwardModelTest : ::testing::Test {
  // Declared before the use that points to it, so it is built first and destroyed last.
  quorvel::utils::TextTable texts = makeTexts("、");
  TableSource::Use use{&tables(), &texts};
};

TEST_F(AwardModelTest, NoRecordGivesNoModelAndAnEmptyRecordAnEmptySentence) {
  EXPECT_EQ(AwardModel::createAwardModel(nullptr), nullptr);
  xp::data::Award empty;
  auto m = AwardModel::createAwardModel(&empty);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->name(), "");
  EXPECT_EQ(m->iid(), 0);
  EXPECT_EQ(m->actionPoint(), 0);
  EXPECT_TRUE(m->items().empty());
  // Nothing to name means no opening word either, not a bare "获得：".
  EXPECT_EQ(m->desc(), "");
}

TEST_F(AwardModelTest, TheSentenceNamesEachPartInItsOrderWithoutTheLastSeparator) {
  struct Case {
    const char* what;
    std::function<void(xp::data::Award&)> fill;
    const char* desc;
  } cases[] = {
      {"experience and iron",
       [](auto& a) {
         a.set_exp(100);
         a.set_iron(30);
       },
       "获得：经验100、铁矿30"},
      {"iron before food, then gold, reputation, action points, red points, score",
       [](auto& a) {
         // Set in the reverse of the expected order, to show that the sentence keeps its own order
         // and not that of the calls.
         a.set_score(5);
         a.set_redpoint(4);
         a.set_actionpoint(3);
         a.set_reputation(2);
         a.set_gold(1);
         a.set_food(7);
         a.set_iron(8);
         a.set_money(9);
       },
       "获得：铜钱9、铁矿8、粮食7、元宝1、声望2、行动力3、红点4、积分5"},
      {"items whatever their count, a general, soldiers",
       [](auto& a) {
         // Id 0 is skipped together with its count of 5. Item 3002 has no record and gives an
         // empty name, leaving "X0", whereas the unknown general reads "ERROR".
         for (int v : {3011, 0, 3002}) a.add_item(v);
         for (int v : {2, 5, 0}) a.add_itemnum(v);
         a.set_general(7);  // no record
         a.add_armytype(1);
         a.add_armynum(50);
       },
       "获得：红宝石X2、X0、ERROR X 1、枪兵 X 50"},
      {"a 64-bit amount stays exact", [](auto& a) { a.set_money(9007199254740993LL); },
       "获得：铜钱9007199254740993"},
  };
  // The last case is 2^53 + 1, which a double would round to 9007199254740992.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    xp::data::Award a;
    c.fill(a);
    EXPECT_EQ(AwardModel::createAwardModel(&a)->desc(), c.desc);
  }
}

TEST_F(AwardModelTest, ItemListsOfUnequalLengthGiveNoItemsAndARefillLeavesNothingBehind) {
  xp::data::Award a;
  // Three ids against two counts cannot be paired, so the whole item list is dropped; the other
  // fields are still filled.
  for (int v : {1, 2, 3}) a.add_item(v);
  for (int v : {1, 2}) a.add_itemnum(v);
  a.set_money(500);
  a.set_actionpoint(12);
  auto m = AwardModel::createAwardModel(&a);
  EXPECT_TRUE(m->items().empty());
  EXPECT_EQ(m->actionPoint(), 12);

  xp::data::Award b;
  b.set_gold(10);
  // Passing a model as the second argument refills that same object. Fields the new record lacks
  // must go back to 0, or the old 500 money would show up in the new sentence.
  EXPECT_EQ(AwardModel::createAwardModel(&b, m), m);
  EXPECT_EQ(m->money(), 0);
  EXPECT_EQ(m->actionPoint(), 0);
  EXPECT_EQ(m->gold(), 10);
  EXPECT_EQ(m->desc(), "获得：元宝10");
}

// The single-line texts: the key's text, a blank, the amount; none for 0.
// Items are named by their template's table, soldier types by their text,
// a general by its record.
TEST_F(AwardModelTest, SingleLineTextsNameEachKindAndItemsSoldiersAndTheGeneral) {
  xp::data::Award a;
  a.set_exp(100);
  a.set_iron(30);
  a.set_general(10001);
  // Each count stays with its id's position: once id 0 is skipped, 3011 moves to index 1 but keeps
  // its own count of 0, not the 5.
  for (int v : {6001, 0, 3011}) a.add_item(v);
  for (int v : {2, 5, 0}) a.add_itemnum(v);
  // Unlike items, soldier lists of unequal length keep the pairs that do match; only the third
  // type, which has no count, goes without a text.
  for (int v : {1, 2, 3}) a.add_armytype(v);
  for (int v : {10, 20}) a.add_armynum(v);
  auto m = AwardModel::createAwardModel(&a);
  EXPECT_EQ(m->expDesc(), "经验 100");
  EXPECT_EQ(m->ironDesc(), "铁矿 30");
  EXPECT_EQ(m->moneyDesc(), "");
  EXPECT_EQ(m->goldDesc(), "");
  ASSERT_EQ(m->items().size(), 2u);  // the template id 0 is skipped
  EXPECT_EQ(m->getItemDesc(0), "行军令 X 2");
  EXPECT_EQ(m->getItemDesc(1), "");  // a count of 0
  EXPECT_EQ(m->getItemDesc(2), "");
  EXPECT_EQ(m->getItemDesc(-1), "");
  EXPECT_EQ(m->getArmyDesc(1), "刀兵 X 20");
  EXPECT_EQ(m->getArmyDesc(2), "");  // two counts for three types
  EXPECT_EQ(m->generalDesc(), "关羽 X 1");
  EXPECT_EQ(m->generalName(), "关羽");
  EXPECT_EQ(m->gneralFigure(), 7);
  // The sentence writes items without blanks and keeps the one with a count of 0, though its
  // single-line text is empty.
  EXPECT_EQ(m->desc(), "获得：经验100、铁矿30、行军令X2、红宝石X0、关羽 X 1、枪兵 X 10、刀兵 X 20");

  xp::data::Award none;
  auto empty = AwardModel::createAwardModel(&none);
  // With no general the name falls back to "ERROR", so generalDesc has to be empty by itself for
  // the sentence to leave the general out.
  EXPECT_EQ(empty->generalName(), "ERROR");
  EXPECT_EQ(empty->gneralFigure(), 0);
  EXPECT_EQ(empty->generalDesc(), "");
}

// The sentence drops its last separator whole, of whatever length.
TEST_F(AwardModelTest, TheLastSeparatorIsDroppedWholeWhateverItsLength) {
  for (const char* separator : {"、", ", ", " and "}) {
    SCOPED_TRACE(separator);
    auto texts = makeTexts(separator);
    // Takes the place of the fixture's texts for this pass. The separators differ in byte length,
    // so cutting a fixed number of bytes from the end would fail here.
    TableSource::Use own{&tables(), &texts};
    xp::data::Award a;
    a.set_exp(1);
    a.set_money(2);
    EXPECT_EQ(AwardModel::createAwardModel(&a)->desc(),
              std::string("获得：经验1") + separator + "铜钱2");
  }
}

}  // namespace
