/*
 * Decides from what the client already knows whether a task is finished. allConditionsMet() walks
 * the task's conditions and parameters side by side, accepts those whose flag bit is set and hands
 * the rest to conditionMet(), stopping at the first unmet one. conditionMet() unpacks the
 * parameter by kind and asks the matching function in TaskFacts. Those functions may be unset, so
 * each is tested before its call, and malformed parameters count as not met.
 */
#include "client/controller/task/TaskConditions.h"

#include <string>

#include "client/Constants.h"
#include "client/model/TaskSystemModel.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller::task {

using platform::runtime::trace;

using utils::Value;

namespace {

constexpr const char* kTag = "[task] ";

// The two numbers of a [first, second] parameter; nothing (traced) for a
// plain number or a list of fewer than two.
std::optional<std::pair<int64_t, int64_t>> pairOf(int kind, const Value& param) {
  if (param.isList() && param.size() >= 2)
    return std::pair{param.asList()[0].asInt(), param.asList()[1].asInt()};
  trace(std::string(kTag) + "condition " + std::to_string(kind) + " needs two numbers, has " +
        param.toString() + "; not met");
  return std::nullopt;
}

// A single-number parameter, also when written as a one-entry list.
std::optional<int64_t> numberOf(int kind, const Value& param) {
  if (param.isNumber()) return param.asInt();
  // Entries after the first are ignored, so [5, 9] reads as 5; an empty list falls through to the
  // trace.
  if (param.isList() && !param.asList().empty()) return param.asList()[0].asInt();
  trace(std::string(kTag) + "condition " + std::to_string(kind) + " needs a number, has " +
        param.toString() + "; not met");
  return std::nullopt;
}

bool scienceMet(int64_t science, int64_t level, const TaskFacts& facts) {
  // The pair [0, 0] asks for nothing and is met. Any other pair with a level of 0 or less is never
  // met, while [0, 3] asks for some science at level 3 or more.
  if (science == 0 && level == 0) return true;
  if (level <= 0) return false;
  auto levelOf = [&facts](int s) -> std::optional<int> {
    // Calling an empty std::function throws, so an unset one answers like a science without a
    // model, which meets no level.
    return facts.scienceLevel ? facts.scienceLevel(s) : std::nullopt;
  };
  if (science != 0) {
    auto l = levelOf(static_cast<int>(science));
    return l && *l >= level;
  }
  // Any science will do.
  for (int s = 1; s <= Constants::Science_Count; ++s)
    if (auto l = levelOf(s); l && *l >= level) return true;
  return false;
}

}  // namespace

bool conditionMet(int kind, const Value& param, const TaskFacts& facts) {
  switch (kind) {
    case Constants::TASKCOND_ENTER_GAME:
    case Constants::TASKCOND_DAILY_LOGIN:
      return true;
    case Constants::TASKCOND_BUILD_LVUP: {
      auto p = pairOf(kind, param);
      if (!p) return false;
      // Building numbers outside 1 to 20 read as level 0 without asking the facts, so [25, 1] is
      // unmet.
      const bool inCity = p->first >= 1 && p->first <= 20;
      const int level =
          inCity && facts.buildingLevel ? facts.buildingLevel(static_cast<int>(p->first)) : 0;
      return level >= p->second;
    }
    case Constants::TASKCOND_GOT_ITEM: {
      auto p = pairOf(kind, param);
      if (!p) return false;
      if (p->first == 0) return true;
      return (facts.itemNumber ? facts.itemNumber(static_cast<int>(p->first)) : 0) >= p->second;
    }
    case Constants::TASKCOND_GOT_GENERAL: {
      auto g = numberOf(kind, param);
      if (!g) return false;
      return *g == 0 || (facts.hasGeneral && facts.hasGeneral(static_cast<int>(*g)));
    }
    case Constants::TASKCOND_GOT_ARMY: {
      auto p = pairOf(kind, param);
      if (!p) return false;
      if (p->first == 0) return true;
      auto total = facts.armyTotal ? facts.armyTotal(static_cast<int>(p->first)) : std::nullopt;
      return total && *total > p->second;
    }
    case Constants::TASKCOND_SCIENE_LEVEL: {
      auto p = pairOf(kind, param);
      return p && scienceMet(p->first, p->second, facts);
    }
    case Constants::TASKCOND_ACC_CASH: {
      auto n = numberOf(kind, param);
      if (!n) return false;
      return *n == 0 || (facts.accGold ? facts.accGold() : 0) >= *n;
    }
    default:
      return false;  // only the server's flag bit meets it
  }
}

bool allConditionsMet(const model::TaskModel& task, const TaskFacts& facts) {
  const auto conds = task.finishCond();
  if (conds.empty()) return false;
  const auto params = task.finishCondParams();
  const auto flag = static_cast<uint32_t>(task.flag());
  // Bit i belongs to condition i: with flag 5, conditions 0 and 2 pass untested and condition 1 is
  // evaluated. The i < 32 test stands before the shift because shifting a 32-bit value by 32 or
  // more is undefined.
  for (size_t i = 0; i < conds.size(); ++i) {
    // The flag has 32 bits; a later condition has none.
    if (i < 32 && (flag >> i) & 1u) continue;
    // This guard must precede the read of params[i]. With two conditions and one parameter, i = 1
    // ends up here, and unless its kind reads nothing the whole task is unmet.
    if (i >= params.size()) {
      // A kind that reads nothing needs no parameter.
      if (conditionMet(conds[i], Value(), facts) && (conds[i] == Constants::TASKCOND_ENTER_GAME ||
                                                     conds[i] == Constants::TASKCOND_DAILY_LOGIN))
        continue;
      trace(std::string(kTag) + "task " + std::to_string(task.task()) +
            " has no parameter for condition " + std::to_string(i) + "; not met");
      return false;
    }
    if (!conditionMet(conds[i], params[i], facts)) return false;
  }
  return true;
}

std::optional<int> scienceRow(int p) {
  // Only numbers below 1 come out negative: 7 gives row 0, whereas 0 gives -7 and so no row.
  const int row = p >= 1 && p <= 3 ? p - 1 : (p >= 4 && p <= 6 ? p - 3 : p - 7);
  if (row >= 0) return row;
  trace(std::string(kTag) + "science " + std::to_string(p) + " has no row in the school");
  return std::nullopt;
}

}  // namespace quorvel::controller::task
