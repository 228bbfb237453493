// The operator's number test at the bounds of its three prefix runs, and
// the prefix list left unbuilt by a number of another length.
#include "client/utils/MobileNoValidator.h"

#include <gtest/gtest.h>

#include <string>

namespace events_test {
namespace {

using quorvel::utils::MobileNoValidator;

TEST(MobileNoValidator, AcceptsExactlyTheRunsOfPrefixesAtElevenDigits) {
  // First: a shorter number needs no list.
  EXPECT_FALSE(MobileNoValidator::validator("1300100123"));
  EXPECT_FALSE(MobileNoValidator::built());
  struct Case {
    const char* number;
    bool accepted;
  };
  for (const Case& c :
       {Case{"13001001234", true}, Case{"13001291234", true}, Case{"13001901234", true},
        Case{"13011131234", true}, Case{"13001301234", false},  // one past the first run
        Case{"13001891234", false},                             // one before the second
        Case{"13011141234", false},                             // one past the third
        Case{"13011001234", true}, Case{"13000991234", false}, Case{"130010012345", false},
        Case{"1300100123a", false}, Case{"", false}, Case{"13001991234", true},
        Case{"13001000999", true}, Case{"1300a001234", false}})
    EXPECT_EQ(MobileNoValidator::validator(c.number), c.accepted) << c.number;
  EXPECT_EQ(MobileNoValidator::prefixes().size(), 54u);
  EXPECT_TRUE(
      std::is_sorted(MobileNoValidator::prefixes().begin(), MobileNoValidator::prefixes().end()));
}

}  // namespace
}  // namespace events_test
