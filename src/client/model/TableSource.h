#pragma once
// Where models read the configuration tables and the texts behind their
// derived values: what the game root hands in once they are loaded, or what a
// test hands in for a while.
#include <string>
#include <string_view>

#include "client/utils/Value.h"

namespace quorvel::utils {
class DataTable;
class TextTable;
}  // namespace quorvel::utils

namespace quorvel::model {

class TableSource {
 public:
  // Null when neither a test nor the game has them.
  static const utils::DataTable* tables();
  static const utils::TextTable* texts();

  // The record, or null (the table or the key missing, or no tables).
  static const utils::Value* record(std::string_view table, const utils::Value& key);
  // The text of the key; "ERR_TEXT_KEY" when it is missing or there are no texts.
  static std::string text(std::string_view key);

  // Makes models read these until the object goes (the game root holds one
  // for the run; a test its own).
  class Use {
   public:
    Use(const utils::DataTable* tables, const utils::TextTable* texts);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    const utils::DataTable* mTables;
    const utils::TextTable* mTexts;
  };
};

}  // namespace quorvel::model
