/*
 * Looks up a building's name key and level table by id, and prices the early finish of a build.
 * Both lookups go through one bounds-checked table access, so an unknown id gives null.
 */
#include "client/controller/building/BuildingCatalog.h"
#include "client/utils/SaturateCast.h"

#include <algorithm>
#include <cmath>

namespace quorvel::controller::building {

namespace {
struct Entry {
  const char* nameKey;
  const char* levelTable;
};
// By id from 1; houses, farms, mines and barracks come three of a kind.
constexpr Entry kBuildings[] = {
    {"BuildingName_GuanFu", "office"},
    {"BuildingName_ChengQiang", "wall"},
    {"BuildingName_MinJu", "house"},
    {"BuildingName_MinJu", "house"},
    {"BuildingName_MinJu", "house"},
    {"BuildingName_NongTian", "farm"},
    {"BuildingName_NongTian", "farm"},
    {"BuildingName_NongTian", "farm"},
    {"BuildingName_CaiTieChang", "ironmine"},
    {"BuildingName_CaiTieChang", "ironmine"},
    {"BuildingName_CaiTieChang", "ironmine"},
    {"BuildingName_BingYing", "barracks"},
    {"BuildingName_BingYing", "barracks"},
    {"BuildingName_BingYing", "barracks"},
    {"BuildingName_ZhaoXianFu", "recruitOffice"},
    {"BuildingName_XueFu", "school"},
    {"BuildingName_CangKu", "store"},
    {"BuildingName_ShangMaoFu", "shop"},
    {"BuildingName_XiWuChang", "trainRoom"},
    {"BuildingName_WaiJiaoFu", "diplomacy"},
};
const Entry* entryOf(int id) {
  // The table starts at index 0 and the ids at 1: id 12 reads index 11, the first barracks. A new
  // building must go at the end, or the later ids shift.
  if (id < 1 || id > static_cast<int>(std::size(kBuildings))) return nullptr;
  return &kBuildings[id - 1];
}
}  // namespace

const char* nameKeyOf(int id) {
  const Entry* e = entryOf(id);
  return e ? e->nameKey : nullptr;
}
const char* levelTableOf(int id) {
  const Entry* e = entryOf(id);
  return e ? e->levelTable : nullptr;
}

int64_t speedUpCost(int64_t finishTime, int64_t now, double ratePerHour) {
  if (finishTime <= now) return 0;
  // Times are in milliseconds: 5400000 left is 1.5 hours, which costs 15 at a rate of 10. The
  // subtraction saturates because two distant int64 times could overflow.
  const double hours = static_cast<double>(utils::saturating_sub(finishTime, now)) / 3600000.0;
  const double cost = std::floor(hours * ratePerHour);
  // Written as a negated "less than" so that NaN is caught too; casting NaN or a too large double
  // to int64_t is undefined.
  if (!(cost < 9.0e15)) return int64_t{9000000000000000};
  // One minute at a rate of 10 floors to 0 and is raised to 1, so unfinished work is not free.
  return std::max<int64_t>(1, static_cast<int64_t>(cost));
}

}  // namespace quorvel::controller::building
