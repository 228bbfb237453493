/*
 * Resolves configuration records and city sciences with defaults in place of errors, so callers
 * need not check each step: record yields null when there are no tables, and recordInt and
 * recordNumber turn a null record into their fallback.
 */
#include "client/model/MilitaryLinks.h"

#include "client/model/Model.h"
#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"

namespace quorvel::model {

const utils::DataTable* MilitaryLinks::dataTable() const {
  return tables ? tables : TableSource::tables();
}

const utils::Value* MilitaryLinks::record(std::string_view table, const utils::Value& key) const {
  const auto* t = dataTable();
  return t ? t->getRecord(table, key) : nullptr;
}

MilitaryLinks::Science MilitaryLinks::scienceOf(int scienceId) const {
  if (!science) return {};
  auto found = science(scienceId);
  // At level 0 or below the callback's value is dropped too, and the default Science with value 0
  // is returned.
  if (!found || found->level <= 0) return {};
  return *found;
}

const std::shared_ptr<const MilitaryLinks>& MilitaryLinks::none() {
  // Built on the first call and shared by the later ones.
  static const std::shared_ptr<const MilitaryLinks> links = std::make_shared<MilitaryLinks>();
  return links;
}

int recordInt(const utils::Value* record, std::string_view field, int fallback) {
  if (!record || !record->has(field)) return fallback;
  return Model::saturatedInt32(record->get(field));
}

double recordNumber(const utils::Value* record, std::string_view field, double fallback) {
  if (!record || !record->has(field)) return fallback;
  // A present field still gets the fallback, passed on to asNumber.
  return record->get(field).asNumber(fallback);
}

}  // namespace quorvel::model
