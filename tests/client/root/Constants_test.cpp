#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "client/Constants.h"

namespace C = quorvel::Constants;

TEST(Constants, RegistriesListEveryKeyOnce) {
  struct Case {
    const char* what;
    const std::vector<std::string>& keys;
    size_t count;
  } cases[] = {{"views", C::ViewKeys(), 92},
               {"controllers", C::ControllerKeys(), 26},
               {"models", C::ModelKeys(), 19}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.keys.size(), c.count) << c.what;
    EXPECT_EQ(std::set<std::string>(c.keys.begin(), c.keys.end()).size(), c.count) << c.what;
  }
}

// Each registered class stands under a listed key and has a factory. The
// registries fill as the screens, controllers and models are built; until
// then there is nothing to check, and the test says so instead of passing.
TEST(Constants, EveryRegisteredClassHasAListedKeyAndAFactory) {
  if (C::ViewTypes().empty() && C::ControllerTypes().empty() && C::ModelTypes().empty())
    GTEST_SKIP() << "no class is registered yet";
  auto listed = [](const std::vector<std::string>& keys, const std::string& k) {
    return std::find(keys.begin(), keys.end(), k) != keys.end();
  };
  for (const auto& [k, type] : C::ViewTypes()) {
    EXPECT_TRUE(listed(C::ViewKeys(), k)) << k;
    EXPECT_TRUE(type.clazz) << k;
    if (type.xml) {
      EXPECT_FALSE(type.xml->empty()) << k;
    }
  }
  for (const auto& [k, factory] : C::ControllerTypes()) {
    EXPECT_TRUE(listed(C::ControllerKeys(), k)) << k;
    EXPECT_TRUE(factory) << k;
  }
  for (const auto& [k, factory] : C::ModelTypes()) {
    EXPECT_TRUE(listed(C::ModelKeys(), k)) << k;
    EXPECT_TRUE(factory) << k;
  }
}

TEST(Constants, ValuesThatAreEasyToGetWrong) {
  EXPECT_EQ(C::PopNumberMinus, 10);
  EXPECT_STREQ(C::PopNumberTextureNames[C::PopNumberMinus], "-");
  EXPECT_EQ(C::ViewBatchClose_FORCE, 16777216u);
  EXPECT_EQ(C::ResHarvestCD, 180000);
  EXPECT_STREQ(C::PopNumberGoldTextureNames[9 + C::ResType_Food], "gather_food");
  EXPECT_EQ(C::BattleCellSoldierPos[8].y, 30);
  EXPECT_EQ(C::CenterX * 2, C::GameWidth);
}
