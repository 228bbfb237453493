// Seeded, the game's random numbers repeat exactly; unseeded they come from
// the system again.
#include "client/utils/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using quorvel::utils::Random;

namespace {

std::vector<uint32_t> draws(uint32_t bound, int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::uniform(bound));
  return out;
}

// The seed is shared by the whole process. The destructor also runs after a failed assertion, so
// no later test goes on with a seeded sequence.
struct RandomTest : ::testing::Test {
  ~RandomTest() override { Random::unseed(); }
};

}  // namespace

TEST_F(RandomTest, ASeedFixesTheSequenceAndEveryValueComesOut) {
  // The last bound lies just above 2^31, so its values need all 32 bits.
  for (uint32_t bound : {2u, 3u, 7u, 1000u, 0x80000001u}) {
    Random::seed(42);
    const auto first = draws(bound, 300);
    Random::seed(42);
    EXPECT_EQ(draws(bound, 300), first) << bound;
    for (uint32_t v : first) EXPECT_LT(v, bound);
    // 300 draws are plenty to meet up to 7 values, but could never show all of 1000.
    if (bound <= 7) {
      EXPECT_EQ(std::set<uint32_t>(first.begin(), first.end()).size(), bound);
    }
  }
  Random::seed(42);
  const auto a = draws(1000, 20);
  Random::seed(43);
  EXPECT_NE(draws(1000, 20), a) << "another seed, another sequence";
  EXPECT_EQ(Random::uniform(0), 0u);
  EXPECT_EQ(Random::uniform(1), 0u);
}

TEST_F(RandomTest, ASeededShuffleRepeatsItsOrder) {
  std::vector<int> base(20);
  for (int i = 0; i < 20; ++i) base[static_cast<size_t>(i)] = i;
  // Each call seeds anew and shuffles a fresh copy, so equal seeds start from equal states.
  auto shuffled = [&](uint64_t seed) {
    Random::seed(seed);
    auto list = base;
    Random::randShuffle(list);
    return list;
  };
  EXPECT_EQ(shuffled(7), shuffled(7));
  EXPECT_NE(shuffled(7), base);
}
