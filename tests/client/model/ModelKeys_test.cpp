// The typed keys of every model with named fields: each reads what was set
// under it, reads 0, false or no text when absent, and no two fields of a
// model share a name (one would silently overwrite the other).
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "client/model/AwardModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/Model.h"
#include "client/model/ServerModel.h"
#include "client/model/SystemModel.h"
#include "platform/runtime/Runtime.h"

namespace quorvel::model {
namespace {
using utils::Value;

// A value of each field type that a wrong read would change: an int64 beyond
// a double's exact range, an int64 that an int would cut, a real with a
// fraction, a text beyond ASCII.
template <typename T>
T sample() {
  if constexpr (std::is_same_v<T, bool>)
    return true;
  else if constexpr (std::is_same_v<T, int>)
    return -123456789;
  else if constexpr (std::is_same_v<T, int64_t>)
    return (int64_t{1} << 53) + 1;
  else if constexpr (std::is_same_v<T, double>)
    return 2.5;
  else
    return "曹操";
}

template <typename T>
void checkKey(Model& m, Key<T> key, std::set<std::string_view>& names) {
  SCOPED_TRACE(std::string(key.name));
  EXPECT_TRUE(names.insert(key.name).second) << "two fields share the name";
  m.setValue(std::string(key.name), Value());
  EXPECT_FALSE(m.has(key));
  EXPECT_EQ(m.get(key), T{});
  m.set(key, sample<T>());
  EXPECT_TRUE(m.has(key));
  EXPECT_EQ(m.get(key), sample<T>());
  m.set(key, T{});  // the empty value of the type removes the key
  EXPECT_FALSE(m.has(key));
  if constexpr (std::is_same_v<T, int>) {
    const std::pair<Value, int> wide[] = {{Value(int64_t{1} << 40), INT_MAX},
                                          {Value(-(int64_t{1} << 40)), INT_MIN},
                                          {Value(1e300), INT_MAX},
                                          {Value(-1e300), INT_MIN},
                                          {Value(-7.9), -7}};
    for (const auto& [stored, reads] : wide) {
      m.setValue(std::string(key.name), stored);
      EXPECT_EQ(m.get(key), reads) << stored.toString();
    }
  }
}

template <typename M>
void checkKeys(M& m) {
  std::set<std::string_view> names;
  std::apply([&](auto... key) { (checkKey(m, key, names), ...); }, M::Keys);
  EXPECT_EQ(names.size(), std::tuple_size_v<std::decay_t<decltype(M::Keys)>>);
}

TEST(ModelKeys, EachKeyRoundTripsReadsEmptyWhenAbsentAndNamesItsOwnField) {
  platform::runtime::Runtime runtime(std::make_shared<platform::runtime::ManualClock>());
  {
    SCOPED_TRACE("JunZhuModel");
    checkKeys(*Model::create<JunZhuModel>());
  }
  {
    SCOPED_TRACE("SystemModel");
    checkKeys(*Model::create<SystemModel>());
  }
  {
    SCOPED_TRACE("ServerModel");
    checkKeys(*Model::create<ServerModel>("s1"));
  }
  {
    SCOPED_TRACE("AwardModel");
    checkKeys(*Model::create<AwardModel>());
  }
}

// The named accessors of the lord go through their keys: what a setter
// writes is stored under the key and read back by the getter.
TEST(ModelKeys, LordAccessorsWriteAndReadTheirKeys) {
  auto lord = Model::create<JunZhuModel>();
  struct Case {
    std::string_view key;
    std::function<void(JunZhuModel&)> write;
    std::function<Value(const JunZhuModel&)> read;
    Value expected;
  };
  const Case cases[] = {
      {JunZhuModel::Id.name, [](auto& m) { m.setId(int64_t{9007199254740993}); },
       [](auto& m) { return Value(m.id()); }, Value(int64_t{9007199254740993})},
      {JunZhuModel::KingName.name, [](auto& m) { m.setKingName("孙权"); },
       [](auto& m) { return Value(m.kingName()); }, Value("孙权")},
      {JunZhuModel::Level.name, [](auto& m) { m.setLevel(42); },
       [](auto& m) { return Value(m.level()); }, Value(42)},
      {JunZhuModel::Money.name, [](auto& m) { m.setMoney(1.5); },
       [](auto& m) { return Value(m.money()); }, Value(1.5)},
      {JunZhuModel::Food.name, [](auto& m) { m.setFood(2.5); },
       [](auto& m) { return Value(m.food()); }, Value(2.5)},
      {JunZhuModel::Iron.name, [](auto& m) { m.setIron(3.5); },
       [](auto& m) { return Value(m.iron()); }, Value(3.5)},
      {JunZhuModel::Gold.name, [](auto& m) { m.setGold(4.5); },
       [](auto& m) { return Value(m.gold()); }, Value(4.5)},
      {JunZhuModel::Population.name, [](auto& m) { m.setPopulation(5.5); },
       [](auto& m) { return Value(m.population()); }, Value(5.5)},
      {JunZhuModel::FirstEnter.name, [](auto& m) { m.setFirstEnter(true); },
       [](auto& m) { return Value(m.firstEnter()); }, Value(true)},
      {JunZhuModel::OneOff.name, [](auto& m) { m.setOneOff(16); },
       [](auto& m) { return Value(m.oneOff()); }, Value(16)},
      {JunZhuModel::CreateTime.name, [](auto& m) { m.setCreateTime(1700000000123); },
       [](auto& m) { return Value(m.createTime()); }, Value(int64_t{1700000000123})},
  };
  for (const auto& c : cases) {
    lord->reset();
    c.write(*lord);
    EXPECT_EQ(lord->getValue(c.key), c.expected) << c.key;
    EXPECT_EQ(c.read(*lord), c.expected) << c.key;
  }
}

}  // namespace
}  // namespace quorvel::model
