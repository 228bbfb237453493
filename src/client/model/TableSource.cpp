/*
 * Holds the two pointers that model lookups go through, and lets a Use object swap them for its
 * lifetime.
 */
#include "client/model/TableSource.h"

#include "client/utils/DataTable.h"
#include "client/utils/TextTable.h"

namespace quorvel::model {

namespace {
const utils::DataTable* sTables = nullptr;
const utils::TextTable* sTexts = nullptr;
}  // namespace

const utils::DataTable* TableSource::tables() { return sTables; }

const utils::TextTable* TableSource::texts() { return sTexts; }

const utils::Value* TableSource::record(std::string_view table, const utils::Value& key) {
  const auto* t = tables();
  return t ? t->getRecord(table, key) : nullptr;
}

std::string TableSource::text(std::string_view key) {
  const auto* t = texts();
  return t ? t->getText(key) : std::string(utils::TextTable::ERR_TEXT_KEY);
}

// Saves the pointers in force before replacing them, and the destructor puts those back; nested
// Use objects must therefore end in reverse order of creation.
TableSource::Use::Use(const utils::DataTable* tables, const utils::TextTable* texts)
    : mTables(sTables), mTexts(sTexts) {
  sTables = tables;
  sTexts = texts;
}

TableSource::Use::~Use() {
  sTables = mTables;
  sTexts = mTexts;
}

}  // namespace quorvel::model
