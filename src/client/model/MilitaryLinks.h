#pragma once
// What the military models read beyond their own store: the configuration
// tables, the city's sciences (the army records and bonuses in force) and
// the attribute bonuses of the items a general wears. The military model
// holds one and hands it to every sub-model it keeps; a display record made
// on its own reads the game's tables and no sciences or items.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "client/utils/Value.h"

namespace quorvel::utils {
class DataTable;
}

namespace quorvel::model {

struct MilitaryLinks {
  struct Science {
    int level = 0;
    double value = 0;  // the science's value at its level; 0 at level 0
  };
  struct ItemBonus {
    int force = 0;
    int brains = 0;
    int command = 0;
  };

  // Null: the game's tables.
  const utils::DataTable* tables = nullptr;
  // A science of the city by id; nothing without one.
  std::function<std::optional<Science>(int scienceId)> science;
  // What a worn item adds; nothing when the lord's items do not hold it.
  std::function<std::optional<ItemBonus>(int64_t itemIid)> wornItem;

  const utils::DataTable* dataTable() const;
  // The record of the table under the key, or null.
  const utils::Value* record(std::string_view table, const utils::Value& key) const;
  Science scienceOf(int scienceId) const;

  // The links of models made without any: the game's tables only.
  static const std::shared_ptr<const MilitaryLinks>& none();
};

// A field of a table record as an int or a real, with a fallback for a
// missing record or field.
int recordInt(const utils::Value* record, std::string_view field, int fallback = 0);
double recordNumber(const utils::Value* record, std::string_view field, double fallback = 0);

}  // namespace quorvel::model
