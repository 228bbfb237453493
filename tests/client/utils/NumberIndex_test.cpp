#include "client/utils/NumberIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace quorvel::utils {
namespace {

// Every number finds its own pointer and no other, whatever the numbers
// (neighbours, far apart, the extremes, ones whose hashes collide in a
// small array) and however much the index grew on the way.
TEST(NumberIndex, EachNumberFindsItsOwnAndMissesFindNothing) {
  const int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
  std::vector<int64_t> keys = {0, -1, 1, lo, hi, lo + 1, hi - 1, 16, 32, 48, 1LL << 40};
  for (int64_t i = 0; i < 5000; ++i) keys.push_back(100000 + i * 7);
  std::vector<int> values(keys.size());
  NumberIndex<int> index;
  EXPECT_EQ(index.find(0), nullptr);  // empty
  std::map<int64_t, const int*> expected;
  for (size_t i = 0; i < keys.size(); ++i) {
    index.insert(keys[i], &values[i]);
    expected[keys[i]] = &values[i];
  }
  EXPECT_EQ(index.size(), keys.size());
  for (const auto& [key, value] : expected) EXPECT_EQ(index.find(key), value) << key;
  for (int64_t miss : {int64_t{2}, int64_t{-2}, int64_t{100001}, int64_t{100000 + 5000 * 7}})
    EXPECT_EQ(index.find(miss), nullptr) << miss;

  // A number added again keeps its first pointer; a null one is no entry.
  int other = 0;
  index.insert(16, &other);
  index.insert(17, nullptr);
  EXPECT_EQ(index.find(16), expected[16]);
  EXPECT_EQ(index.find(17), nullptr);
  EXPECT_EQ(index.size(), keys.size());
  index.clear();
  EXPECT_EQ(index.find(16), nullptr);
  EXPECT_EQ(index.size(), 0u);
}

}  // namespace
}  // namespace quorvel::utils
