#pragma once
// The game's random numbers: the battle map, the figures' order, lists put
// in random order. They come from the system's unpredictable source unless
// seeded: a seeded run (a test, a recorded headless road) draws the same
// numbers every time.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quorvel::utils {

class Random {
 public:
  // Puts the elements into a random order, in place; every order can come
  // out and each call draws anew.
  template <typename T>
  static void randShuffle(std::vector<T>& list) {
    for (size_t i = list.size(); i > 1; --i) {
      size_t j = uniform(static_cast<uint32_t>(i));
      if (j != i - 1) std::swap(list[i - 1], list[j]);
    }
  }

  // A number from 0 up to bound - 1, every one equally likely.
  static uint32_t uniform(uint32_t bound);

  // From now on, the sequence this seed fixes.
  static void seed(uint64_t seed);
  // Back to the system's source.
  static void unseed();
};

}  // namespace quorvel::utils
