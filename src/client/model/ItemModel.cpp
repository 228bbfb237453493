#include "client/model/ItemModel.h"

#include "client/Constants.h"
#include "client/model/TableSource.h"

namespace quorvel::model {

ItemModel::ItemModel(std::string name) : Model(std::move(name)) {}

const char* ItemModel::templateTable(int tid) {
  using namespace Constants;
  if (tid >= ItemTid_Min_Equip && tid <= ItemTid_Max_Equip) return "equip";
  if (tid >= ItemTid_Min_Gem && tid <= ItemTid_Max_Gem) return "gem";
  if (tid >= ItemTid_Min_Skill && tid <= ItemTid_Max_Skill) return "skill";
  if (tid >= ItemTid_Min_Item && tid <= ItemTid_Max_Item) return "item";
  return nullptr;
}

std::string ItemModel::templateName(int tid) {
  const char* table = templateTable(tid);
  if (!table) return {};
  const Value* record = TableSource::record(table, Value(int64_t{tid}));
  return record ? record->get("name").asText() : std::string();
}

int ItemModel::templateNumber(int tid, const char* field) {
  const char* table = templateTable(tid);
  if (!table) return 0;
  const Value* record = TableSource::record(table, Value(int64_t{tid}));
  return record ? static_cast<int>(record->get(field).asInt()) : 0;
}

}  // namespace quorvel::model
