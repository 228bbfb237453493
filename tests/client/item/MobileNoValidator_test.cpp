// The operator's number check: eleven characters whose first seven digits
// are one of its 54 prefixes.
#include "client/view/item/MobileNoValidator.h"

#include <gtest/gtest.h>

namespace {

using quorvel::view::item::MobileNoValidator;

TEST(MobileNoValidator, ElevenCharactersUnderAKnownPrefix) {
  const std::pair<const char*, bool> cases[] = {
      {"13001001234", true},
      {"13001291234", true},
      {"13001901234", true},
      {"13001991234", true},
      {"13011001234", true},
      {"13011131234", true},
      {"13001301234", false},  // between the first two runs
      {"13011141234", false},  // past the last prefix
      {"13001000999", true},
      {"1300100123", false},    // ten characters
      {"130010012345", false},  // twelve
      {"", false},
      {"1300a001234", false},  // no number in the prefix
  };
  for (auto [number, valid] : cases)
    EXPECT_EQ(MobileNoValidator::validator(number), valid) << number;
}

}  // namespace
