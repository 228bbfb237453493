#include "client/utils/Random.h"

#include <sodium.h>

namespace quorvel::utils {

uint32_t Random::uniform(uint32_t bound) {
  static const bool ready = sodium_init() >= 0;
  (void)ready;
  return bound < 2 ? 0 : randombytes_uniform(bound);
}

}  // namespace quorvel::utils
