#include "client/model/AwardModel.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "client/utils/TextTable.h"
#include "xp/data.pb.h"

using quorvel::model::AwardModel;

namespace {

const quorvel::utils::TextTable& texts() {
  static const quorvel::utils::TextTable table = [] {
    pugi::xml_document doc;
    doc.load_string(R"(<texts>
      <text key="Get" value="获得："/><text key="Caesura" value="、"/>
      <text key="ExpName" value="经验"/><text key="ResName_Money" value="铜钱"/>
      <text key="ResName_Iron" value="铁矿"/><text key="ResName_Food" value="粮食"/>
      <text key="ResName_Gold" value="元宝"/><text key="ReputationName" value="声望"/>
      <text key="ActionPointName" value="行动力"/><text key="RedPoint" value="红点"/>
      <text key="ResName_Score" value="积分"/></texts>)");
    return quorvel::utils::TextTable(doc);
  }();
  return table;
}

TEST(AwardModel, NoRecordGivesNoModelAndAnEmptyRecordAnEmptySentence) {
  EXPECT_EQ(AwardModel::createAwardModel(nullptr), nullptr);
  xp::data::Award empty;
  auto m = AwardModel::createAwardModel(&empty);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->name(), "");
  EXPECT_EQ(m->iid(), 0);
  EXPECT_EQ(m->actionPoint(), 0);
  EXPECT_TRUE(m->items().empty());
  EXPECT_EQ(m->desc(&texts()), "");
}

TEST(AwardModel, TheSentenceNamesEachPartInItsOrderWithoutTheLastSeparator) {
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
         for (int v : {3011, 0, 3002}) a.add_item(v);
         for (int v : {2, 5, 0}) a.add_itemnum(v);
         a.set_general(7);
         a.add_armytype(1);
         a.add_armynum(50);
       },
       "获得：X2、X0、ERROR X 1、ERROR X 50"},
      {"a 64-bit amount stays exact", [](auto& a) { a.set_money(9007199254740993LL); },
       "获得：铜钱9007199254740993"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    xp::data::Award a;
    c.fill(a);
    EXPECT_EQ(AwardModel::createAwardModel(&a)->desc(&texts()), c.desc);
  }
}

TEST(AwardModel, ItemListsOfUnequalLengthGiveNoItemsAndARefillLeavesNothingBehind) {
  xp::data::Award a;
  for (int v : {1, 2, 3}) a.add_item(v);
  for (int v : {1, 2}) a.add_itemnum(v);
  a.set_money(500);
  a.set_actionpoint(12);
  auto m = AwardModel::createAwardModel(&a);
  EXPECT_TRUE(m->items().empty());
  EXPECT_EQ(m->actionPoint(), 12);

  xp::data::Award b;
  b.set_gold(10);
  EXPECT_EQ(AwardModel::createAwardModel(&b, m), m);
  EXPECT_EQ(m->money(), 0);
  EXPECT_EQ(m->actionPoint(), 0);
  EXPECT_EQ(m->gold(), 10);
  EXPECT_EQ(m->desc(&texts()), "获得：元宝10");
}

}  // namespace
