/*
 * Walks the numbered slots of an army record once and gathers the leader, the power and the troop
 * counts in the same pass. The leader points into the general table's record rather than to a
 * copy.
 */
#include "client/controller/battle/EnemySummary.h"

#include <string>

#include "client/model/TableSource.h"

namespace quorvel::controller::fight {

EnemySummary EnemySummary::of(const utils::Value& units) {
  EnemySummary s;
  long long leaderSum = 0;
  for (int slot = 1; slot <= Slots; ++slot) {
    const std::string n = std::to_string(slot);
    const utils::Value* general = model::TableSource::record("general", units.get("general" + n));
    const utils::Value* army = model::TableSource::record("army", units.get("army" + n));
    if (!general || !army) continue;
    const int level = static_cast<int>(units.get("general" + n + "Lv").asInt());
    const double troops = units.get("army" + n + "Num").asNumber();
    const long long sum = static_cast<long long>(general->get("command").asNumber() +
                                                 general->get("force").asNumber() +
                                                 general->get("brains").asNumber());
    // A higher level or a higher sum is enough, and both marks are then replaced, so slot order
    // matters: level 10 with sum 200 gives way to a later level 8 with sum 250. Equal values keep
    // the earlier slot.
    if (!s.leader || level > s.leaderLevel || sum > leaderSum) {
      s.leader = general;
      s.leaderLevel = level;
      leaderSum = sum;
    }
    // Sum 200 with attack 50, defence 30 and hp 120 makes 400; with 500 troops the slot adds 400 *
    // 500 / 100 = 2000.
    s.power += (static_cast<double>(sum) + army->get("attack").asNumber() +
                army->get("defence").asNumber() + army->get("hp").asNumber()) *
               troops / 100;
    const auto type = army->get("type").asInt();
    // Troops of another type still add to the power but appear in no count.
    if (type >= 1 && type <= 3) s.troops[type - 1] += static_cast<long long>(troops);
  }
  return s;
}

}  // namespace quorvel::controller::fight
