#pragma once
// The rules of the daily sign-in over the lord's counters: which of the six
// days is due, the state of each day on the sign-in screen, and the pictures
// and amounts a day's record of "loginGift" shows.
#include <optional>

#include "client/utils/Value.h"

namespace quorvel::controller::main {

struct SignInCounters {
  int continueLogin = 0;  // consecutive login days
  int loginGiftGot = 0;   // rewards taken
  int loginGiftFlag = 0;  // bit d - 1: day d taken
};

// The smallest day 1 to 6 whose bit is clear; with all six set, 6 while a
// login is not yet rewarded, else none.
std::optional<int> dueDay(const SignInCounters& c);
// Whether day d counts as taken: as many rewards taken and its bit set.
bool dayTaken(const SignInCounters& c, int day);
// 0 not claimable, 1 claimable, 2 taken (the screen's DAY_ states).
int dayState(const SignInCounters& c, int day);
// The sign-in button shows while a login is not yet rewarded.
bool signInDue(const SignInCounters& c);

// The day list's picture: the icon of the first non-zero of money, food,
// iron, gold and gem (the gem's "icon" in "gem", the placeholder without a
// record); none for a record with none of them.
std::optional<int> dayPicture(const utils::Value& record);

struct DialogItems {
  struct Item {
    int icon = 0;
    int num = 0;
  };
  std::optional<Item> normal, advanced;
};
// The dialog's pictures and amounts, first of gold, money and gem; a gem
// without a record sets nothing.
DialogItems dialogItems(const utils::Value& record);

}  // namespace quorvel::controller::main
