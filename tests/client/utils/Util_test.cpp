/*
 * Covers small container helpers: removal from a vector by predicate or by value, a test for maps
 * that hold nothing but nulls, and an in-place shuffle. The removals change the caller's own
 * vector and keep the order of what stays. The shuffle is tested by its results over many runs, as
 * its order is random.
 */
#include "client/utils/Util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

#include "client/utils/Random.h"

using quorvel::utils::Random;
using quorvel::utils::Util;
using quorvel::utils::Value;

TEST(Util, RemoveArrayElementRemovesInPlaceKeepingOrder) {
  std::vector<int> empty;
  EXPECT_TRUE(Util::removeArrayElement(empty, [](int) { return true; }).empty());
  std::vector<int> all{1, 2, 3};
  EXPECT_TRUE(Util::removeArrayElement(all, [](int) { return true; }).empty());
  std::vector<int> some{1, 2, 3, 4, 5, 6};
  auto& same = Util::removeArrayElement(some, [](int v) { return v % 2 == 0; });
  EXPECT_EQ(&same, &some);
  EXPECT_EQ(some, (std::vector<int>{1, 3, 5}));
}

TEST(Util, RemoveArraySpecElementRemovesEveryCopy) {
  std::vector<int> ids{4, 1, 4, 2, 4};
  Util::removeArraySpecElement(ids, 4);
  EXPECT_EQ(ids, (std::vector<int>{1, 2}));
  auto a = std::make_shared<int>(1), b = std::make_shared<int>(1);
  std::vector<std::shared_ptr<int>> objects{a, b, a};
  // Both pointers lead to the value 1, so a comparison of the pointed-to values would remove b
  // too.
  Util::removeArraySpecElement(objects, a);  // the same object, not an equal one
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0], b);
}

TEST(Util, IsEmptyDictionaryCountsOnlyNull) {
  EXPECT_TRUE(Util::isEmptyDictionary(Value::Record{}));
  // Keys with null values do not make a record count as filled, but 0 and false are values and do.
  EXPECT_TRUE(Util::isEmptyDictionary(Value::Record{{"a", Value()}, {"b", nullptr}}));
  EXPECT_FALSE(Util::isEmptyDictionary(Value::Record{{"a", 0}}));
  EXPECT_FALSE(Util::isEmptyDictionary(Value::Record{{"a", Value()}, {"b", false}}));
  std::map<int, std::shared_ptr<int>> holders{{1, nullptr}};
  EXPECT_TRUE(Util::isEmptyDictionary(holders));
  holders[2] = std::make_shared<int>(0);
  EXPECT_FALSE(Util::isEmptyDictionary(holders));
  Util::clearmemory();
}

TEST(Random, ShuffleKeepsTheElementsAndReachesEveryOrder) {
  std::vector<int> none;
  Random::randShuffle(none);
  EXPECT_TRUE(none.empty());
  std::vector<int> one{7};
  Random::randShuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});

  std::set<std::vector<int>> seen;
  // If the orders are equally likely, the chance of missing one in 2000 rounds is below 1 in
  // 10^30, so a failure points to the shuffle and not to bad luck.
  for (int i = 0; i < 2000 && seen.size() < 24; ++i) {
    std::vector<int> v{1, 2, 3, 4};
    Random::randShuffle(v);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    // Sorting a copy exposes an element that was lost or doubled.
    ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3, 4}));
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 24u);  // all 4! orders come out
}
