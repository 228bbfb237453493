#include "client/utils/Random.h"

#include <sodium.h>

#include <optional>

namespace quorvel::utils {

namespace {

// splitmix64: small, fast, and the same sequence on every machine.
std::optional<uint64_t>& seeded() {
  static std::optional<uint64_t> state;
  return state;
}

uint64_t next(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace

uint32_t Random::uniform(uint32_t bound) {
  if (bound < 2) return 0;
  if (auto& state = seeded()) {
    // Rejection keeps every number equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t x = 0;
    do x = next(*state);
    while (x >= limit);
    return static_cast<uint32_t>(x % bound);
  }
  static const bool ready = sodium_init() >= 0;
  (void)ready;
  return randombytes_uniform(bound);
}

void Random::seed(uint64_t seed) { seeded() = seed; }

void Random::unseed() { seeded().reset(); }

}  // namespace quorvel::utils
