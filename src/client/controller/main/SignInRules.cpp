/*
 * Derives the sign-in screen's state from the lord's counters and picks what a reward record
 * displays. The functions keep no state and change nothing, so results hold only until the
 * counters change. The taken test and the due day together decide a day's state.
 */
#include "client/controller/main/SignInRules.h"

#include "client/Constants.h"
#include "client/model/TableSource.h"

namespace quorvel::controller::main {

namespace {
constexpr int kDays = 6;

// Day 3 tests 1 << 2 = 4, so flags of 5 mean days 1 and 3. The day must be at least 1, as a
// negative shift is undefined.
bool bit(int flags, int day) { return (flags & (1 << (day - 1))) != 0; }

int column(const utils::Value& record, const char* name) {
  return static_cast<int>(record.get(name).asInt());
}

std::optional<int> gemIcon(int gem) {
  const utils::Value* r = model::TableSource::record("gem", utils::Value(int64_t{gem}));
  if (!r) return std::nullopt;
  return column(*r, "icon");
}
}  // namespace

std::optional<int> dueDay(const SignInCounters& c) {
  for (int d = 1; d <= kDays; ++d)
    if (!bit(c.loginGiftFlag, d)) return d;
  // Reached only when all six bits are set, so day 6 repeats for longer login runs.
  if (c.loginGiftGot < c.continueLogin) return kDays;
  return std::nullopt;
}

bool dayTaken(const SignInCounters& c, int day) {
  return c.loginGiftGot >= day && bit(c.loginGiftFlag, day);
}

int dayState(const SignInCounters& c, int day) {
  // Day 6 can be claimed again: with all bits set, 6 rewards taken and 7 logins it gives 1; once 7
  // are taken it gives 2.
  if (dayTaken(c, day)) return day == kDays && c.loginGiftGot < c.continueLogin ? 1 : 2;
  // Being due is not enough. With days 1 and 2 taken, day 3 is due, but after 2 logins it gives 0
  // and after 3 it gives 1.
  if (dueDay(c) == day && c.continueLogin >= day) return 1;
  return 0;
}

bool signInDue(const SignInCounters& c) { return c.continueLogin > c.loginGiftGot; }

// The order of the tests decides when several columns are set, and it differs from dialogItems():
// a record with both money and gold shows money here and gold there.
std::optional<int> dayPicture(const utils::Value& record) {
  if (column(record, "money")) return Constants::ItemIcon_Money;
  if (column(record, "food")) return Constants::ItemIcon_Food;
  if (column(record, "iron")) return Constants::ItemIcon_Iron;
  if (column(record, "gold")) return Constants::ItemIcon_Gold;
  if (int gem = column(record, "gem")) return gemIcon(gem).value_or(Constants::UnknowItemIcon);
  return std::nullopt;
}

DialogItems dialogItems(const utils::Value& record) {
  DialogItems out;
  if (column(record, "gold")) {
    out.normal = {Constants::ItemIcon_Gold, column(record, "gold")};
    out.advanced = {Constants::ItemIcon_Gold, column(record, "gold2")};
  } else if (column(record, "money")) {
    out.normal = {Constants::ItemIcon_Money, column(record, "money")};
    out.advanced = {Constants::ItemIcon_Money, column(record, "money2")};
  } else if (column(record, "gem")) {
    // The two gems are looked up separately, so one item can be set while the other stays empty.
    if (auto icon = gemIcon(column(record, "gem"))) out.normal = {*icon, column(record, "gemNum")};
    if (auto icon = gemIcon(column(record, "gem2")))
      out.advanced = {*icon, column(record, "gemNum2")};
  }
  return out;
}

}  // namespace quorvel::controller::main
