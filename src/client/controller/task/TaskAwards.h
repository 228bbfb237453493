#pragma once
// What a task's awards show: the completion popup's four lines, and the task
// screen's experience and five award slots. Short or oddly shaped table
// parameters give no slot (one trace line), never a read past the end.
#include <string>
#include <vector>

#include "client/utils/Value.h"

namespace quorvel::model {
class AwardModel;
}

namespace quorvel::controller::task {

inline constexpr size_t PopupLines = 4;
inline constexpr size_t AwardSlots = 5;

// The first four non-empty award texts, in the popup's order.
std::vector<std::string> popupLines(const model::AwardModel& award);

struct AwardSlot {
  enum class Icon { Item, GeneralHead, Skill };
  std::string name;
  int icon = 0;
  Icon iconKind = Icon::Item;
  int stars = 0;
  int count = 0;
};

struct TaskAwardView {
  std::vector<AwardSlot> slots;  // at most five
  int exp = 0;
};

// The awards in order, each with the parameter at its position.
TaskAwardView awardView(const std::vector<int>& awards, const utils::Value::List& params);

}  // namespace quorvel::controller::task
