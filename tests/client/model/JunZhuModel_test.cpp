#include "client/model/JunZhuModel.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"
#include "client/utils/TextTable.h"

using quorvel::model::JunZhuModel;
using quorvel::model::Model;
using quorvel::model::TableSource;
using quorvel::utils::DataTable;
using quorvel::utils::TextTable;
using quorvel::utils::Value;

namespace {
std::vector<std::string> changedKeys(platform::display::Event& e) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : e.dataAs<Value>()->asRecord())
    if (key != "model" && key != "name") keys.push_back(key);
  return keys;
}
}  // namespace

// A reset empties the store without a change, then sets each starting value
// through its setter: one change each, and afterwards every key reads empty.
TEST(JunZhuModel, ResetEmptiesTheStoreAndSetsTheStartingValuesOneChangeEach) {
  auto lord = Model::create<JunZhuModel>();
  lord->setValues({{"kingName", "曹操"}, {"level", 12}, {"gold", 500}, {"rank", 3}});
  std::vector<std::vector<std::string>> changes;
  auto sub = lord->addEventListener(Model::CHANGE, [&](platform::display::Event& e) {
    EXPECT_EQ(e.dataAs<Value>()->asRecord().at("name"), Value("JunZhu"));
    changes.push_back(changedKeys(e));
  });
  lord->reset();
  EXPECT_EQ(changes.size(), 27u);
  for (const auto& keys : changes) EXPECT_EQ(keys.size(), 1u);
  EXPECT_EQ(lord->kingName(), "");
  EXPECT_EQ(lord->level(), 0);
  EXPECT_EQ(lord->gold(), 0);
  EXPECT_FALSE(lord->firstEnter());
  EXPECT_TRUE(lord->getValue("rank").isNull());  // the base reset forgot it
  EXPECT_EQ(lord->actionPoint(), 0);
  // Without texts the two names read as the missing key's text.
  EXPECT_EQ(lord->unionName(), "ERR_TEXT_KEY");
  EXPECT_EQ(lord->state(), "ERR_TEXT_KEY");
}

TEST(JunZhuModel, GiftCodeRedeemedIsTheOneOffBitOf16) {
  struct Case {
    int oneOff;
    bool redeemed;
  } cases[] = {{0, false}, {15, false}, {16, true}, {16 | 1 | 4, true}, {32, false}, {-1, true}};
  auto lord = Model::create<JunZhuModel>();
  for (const auto& c : cases) {
    lord->setOneOff(c.oneOff);
    EXPECT_EQ(lord->hasGotActivationCodeGift(), c.redeemed) << c.oneOff;
  }
}

// Values arrive through setValues as they came off the wire: an id above
// 2^53 stays exact, a number beyond 32 bits saturates where an int is read.
TEST(JunZhuModel, ReadsStoredValuesExactlyAndSaturatesThirtyTwoBitReads) {
  auto lord = Model::create<JunZhuModel>();
  lord->setValues({{"id", int64_t{9007199254740993}},
                   {"level", int64_t{1} << 40},
                   {"oneOff", -1e300},
                   {"money", int64_t{5000000000}},
                   {"firstEnter", 1},
                   {"createTime", int64_t{1700000000123}}});
  EXPECT_EQ(lord->id(), int64_t{9007199254740993});
  EXPECT_EQ(lord->level(), INT_MAX);
  EXPECT_EQ(lord->oneOff(), INT_MIN);
  EXPECT_EQ(lord->money(), 5e9);
  EXPECT_TRUE(lord->firstEnter());
  EXPECT_EQ(lord->createTime(), int64_t{1700000000123});
}

namespace {
std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

TextTable kingdomTexts() {
  pugi::xml_document doc;
  doc.load_string(R"(<texts><text key="Wei" value="魏"/><text key="Shu" value="蜀"/>
    <text key="Wu" value="吴"/><text key="NullName_Wu" value="无"/></texts>)");
  return TextTable(doc);
}

const std::vector<std::string> kRepuLevel = {"<repuLevel>",
                                             "[id:int,value:int,name:String,level:int]",
                                             "{1;10;布衣;1}", "{2;100;亭长;2}", "{3;500;县尉;3}"};
}  // namespace

// The values derived from the keys and the tables, over a table of lords.
TEST(JunZhuModel, DerivedValuesFollowTheLevelTheReputationAndTheFlags) {
  std::vector<std::string> lines = {
      "<initValue>",
      "[id:int,actionPoint:int,actPtIncLevel:int,actPtIncNum:int,buyActionPointTimes:int,"
      "actionPointPrice]",
      "{0;100;5;10;5;[20,40,60]}"};
  lines.insert(lines.end(), kRepuLevel.begin(), kRepuLevel.end());
  const DataTable tables(crlf(lines));
  const TextTable texts = kingdomTexts();
  TableSource::Use use(&tables, &texts);
  struct Case {
    int level, reputation, figure, buyTimes, oneOff, dailyOneOff, speedBuild, speedSci;
    int maxActionPoint, price, reputationLevel, maxReputation;
    const char *title, *country, *icon, *smallIcon;
    bool codeGift, joinBoss, freeBuild, freeSci;
  } cases[] = {
      // level 1 to 5 the base cap, 6 to 10 one step, 11 two; the price list held at its end
      {1,
       0,
       1,
       0,
       0,
       0,
       2,
       1,
       100,
       20,
       0,
       10,
       "ERROR",
       "魏",
       "commonHead_010",
       "uiHead_010",
       false,
       true,
       true,
       true},
      {5,
       10,
       2,
       1,
       16,
       1,
       3,
       2,
       100,
       40,
       1,
       100,
       "布衣",
       "蜀",
       "commonHead_001",
       "uiHead_001",
       true,
       false,
       false,
       false},
      {6,
       99,
       3,
       2,
       0,
       0,
       0,
       0,
       110,
       60,
       1,
       100,
       "布衣",
       "吴",
       "commonHead_019",
       "uiHead_019",
       false,
       true,
       true,
       true},
      {10, 100, 0,      7,       0,  0,  0,     0,    110,  60,
       2,  500, "亭长", "ERROR", "", "", false, true, true, true},
      // the top level: the threshold is the top record's, the bar full
      {11, 9999, 4,      3,       0,  0,  0,     0,    120,  60,
       3,  500,  "县尉", "ERROR", "", "", false, true, true, true},
      // a level of 0 truncates toward zero: the base cap
      {0,
       0,
       1,
       0,
       0,
       0,
       0,
       0,
       100,
       20,
       0,
       10,
       "ERROR",
       "魏",
       "commonHead_010",
       "uiHead_010",
       false,
       true,
       true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level * 100000 + c.reputation);
    auto lord = Model::create<JunZhuModel>();
    lord->setValues({{"level", c.level},
                     {"reputation", c.reputation},
                     {"figure", c.figure},
                     {"buyActionPointTimes", c.buyTimes},
                     {"oneOff", c.oneOff},
                     {"dailyOneOff", c.dailyOneOff},
                     {"speedBuildTimes", c.speedBuild},
                     {"speedSciTimes", c.speedSci}});
    EXPECT_EQ(lord->maxActionPoint(), c.maxActionPoint);
    EXPECT_EQ(lord->maxBuyActionPointTimes(), 5);
    EXPECT_EQ(lord->buyActionPointPrice(), std::optional<int>(c.price));
    EXPECT_EQ(lord->maxNumInArmyUnit(), c.level * 100.0);
    EXPECT_EQ(lord->reputationLevel(), c.reputationLevel);
    EXPECT_EQ(lord->getMaxReputationLevel(), 3);
    EXPECT_EQ(lord->maxReputation(), c.maxReputation);
    EXPECT_EQ(lord->title(), c.title);
    EXPECT_EQ(lord->country(), c.country);
    EXPECT_EQ(lord->kingIconName(), c.icon);
    EXPECT_EQ(lord->kingSmallIconName(), c.smallIcon);
    EXPECT_EQ(lord->hasGotActivationCodeGift(), c.codeGift);
    EXPECT_EQ(lord->canJoinBossActivity(), c.joinBoss);
    EXPECT_EQ(lord->isSpeedUpBuildingQueueFree(), c.freeBuild);
    EXPECT_EQ(lord->isSpeedUpScienceFree(), c.freeSci);
  }
  EXPECT_EQ(JunZhuModel::getRepuTtitle(2), "亭长");
  EXPECT_EQ(JunZhuModel::getRepuTtitle(0), "ERROR");
}

// Configuration guards: a level step of 0 adds nothing (and divides nothing
// by zero); an empty price list gives no price instead of an index of -1.
TEST(JunZhuModel, AZeroLevelStepAndAnEmptyPriceListAreGuarded) {
  const DataTable tables(crlf({"<initValue>",
                               "[id:int,actionPoint:int,actPtIncLevel:int,actPtIncNum:int,"
                               "actionPointPrice]",
                               "{0;80;0;10;[]}"}));
  TableSource::Use use(&tables, nullptr);
  auto lord = Model::create<JunZhuModel>();
  lord->setLevel(30);
  EXPECT_EQ(lord->maxActionPoint(), 80);
  EXPECT_EQ(lord->buyActionPointPrice(), std::nullopt);
}

// A reset gives the union name and the state the text of "NullName_Wu".
TEST(JunZhuModel, AResetNamesTheUnionAndTheStateByTheirText) {
  const TextTable texts = kingdomTexts();
  TableSource::Use use(nullptr, &texts);
  auto lord = Model::create<JunZhuModel>();
  EXPECT_EQ(lord->unionName(), "无");
  EXPECT_EQ(lord->state(), "无");
}
