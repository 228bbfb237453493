#include "client/model/JunZhuModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using quorvel::model::JunZhuModel;
using quorvel::model::Model;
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
  EXPECT_EQ(changes.size(), 9u);
  for (const auto& keys : changes) EXPECT_EQ(keys.size(), 1u);
  EXPECT_EQ(lord->kingName(), "");
  EXPECT_EQ(lord->level(), 0);
  EXPECT_EQ(lord->gold(), 0);
  EXPECT_FALSE(lord->firstEnter());
  EXPECT_TRUE(lord->getValue("rank").isNull());  // the base reset forgot it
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
