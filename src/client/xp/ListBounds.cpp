#include "client/xp/ListBounds.h"

#include <google/protobuf/descriptor.h>

#include <string_view>
#include <unordered_map>

namespace quorvel::xp {

namespace {

// By the field's full name ("xp.data.Arena.targets"): first what the game
// has room for, then generous bounds for lists that a lord's possessions or
// a ranking make long.
const std::unordered_map<std::string_view, size_t>& bounds() {
  static const std::unordered_map<std::string_view, size_t> table = {
      {"xp.data.Arena.targets", 3},             // the three opponents, slots 0 to 2
      {"xp.data.ArenaTop10.players", 10},       // the top ten
      {"xp.data.CityList.cityList", 45},        // the world map's cities, 1 to 45
      {"xp.data.TrainRoomList.list", 4},        // the training ground's four rooms
      {"xp.data.BarracksList.barracks", 3},     // the barracks, buildings 12 to 14
      {"xp.data.ArmyList.armys", 3},            // the three army types
      {"xp.data.ScienceList.sciencelist", 15},  // the school's fifteen sciences
      {"xp.data.ResList.reslist", 10},          // the wall, houses, farms and mines: 2 to 11
      {"xp.data.Building.buildings", 20},       // the city's twenty buildings
      {"xp.data.Building.levels", 20},
      {"xp.data.BuildQueue.indies", 4},  // the four build queues
      {"xp.data.BuildQueue.actives", 4},
      {"xp.data.BuildQueue.finishTime", 4},
      {"xp.data.BuildQueue.buildIds", 4},
      {"xp.data.BuildQueue.inactiveTime", 4},
      {"xp.data.GeneralCandidateList.candidates", 4},  // the recruiting office's four slots
      {"xp.data.ScoreShop.items", 6},                  // the score exchange's six offers
      {"xp.data.Bag.items", 200},                      // the bag's cells
      // The formation: nine places on the grid and three reinforcements.
      {"xp.data.ArmyUnitList.armyUnits", 12},
      // A fight: an army per slot 0 to 8 on each side, an action per army in
      // a round, a skill's targets among the eighteen cells the armies
      // fight on; rounds, a duel's blows and an action's states generously.
      {"xp.data.FightResult.p1Fighters", 9},
      {"xp.data.FightResult.p2Fighters", 9},
      {"xp.data.FightResult.rounds", 200},
      {"xp.data.Round.p1ArmyActions", 9},
      {"xp.data.Round.p2ArmyActions", 9},
      {"xp.data.RoundArmyAction.skillTargetIndex", 18},
      {"xp.data.RoundArmyAction.skillTargetX", 18},
      {"xp.data.RoundArmyAction.skillTargetY", 18},
      {"xp.data.RoundArmyAction.skillTargetHurt", 18},
      {"xp.data.RoundArmyAction.states", 32},
      {"xp.data.RoundArmyAction.stateValues", 32},
      {"xp.data.RoundArmyAction.stateCDs", 32},
      {"xp.data.PkRound.p1Skill", 100},
      {"xp.data.PkRound.p2Skill", 100},
      {"xp.data.PkRound.p1Hurt", 100},
      {"xp.data.PkRound.p2Hurt", 100},
      // What a lord owns: the bag's items, those its generals wear and the
      // gems set in the holes of both; the generals a recruiting office of
      // any level lodges.
      {"xp.data.ItemList.items", 2000},
      {"xp.data.EquipList.equips", 2000},
      {"xp.data.GeneralList.generals", 200},
      // Rankings and lists of which a screen shows a page.
      {"xp.data.SFLotteryRank.players", 100},
      {"xp.data.Boss.players", 100},
      {"xp.data.RobTargetList.list", 100},
      // The lord's current tasks: main, branch and daily ones.
      {"xp.data.TaskList.tasks", 200},
  };
  return table;
}

}  // namespace

size_t listBound(const google::protobuf::FieldDescriptor& field) {
  const auto& table = bounds();
  auto it = table.find(field.full_name());
  return it == table.end() ? DefaultListBound : it->second;
}

}  // namespace quorvel::xp
