#pragma once
// The configuration tables, parsed once from the "cfg" text into named tables
// of typed records. Look-ups go by table name and key text, in constant time.
//
// The format, line by line (lines end in CR LF exactly; only a line's first
// character counts): "<name>" starts a table, "[col:Type,...]" declares its
// columns (String, Number, int, uint, Boolean; Number by default; the first
// is the key column), "(col)" picks another key column, "{v;v;...}" is a
// record; anything else is ignored. A value starting with "[" is a list of
// numbers with at most one level of nesting.
//
// Bad lines (an unknown type, a record outside a table, a record with more
// values than columns or without its key) are traced and dropped; the rest of
// the table loads.
#include <string>
#include <string_view>
#include <unordered_map>

#include "client/utils/NumberIndex.h"
#include "client/utils/TableAssetSource.h"
#include "client/utils/Value.h"

namespace quorvel::utils {

class DataTable {
 public:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // A table: key text to record (a Value record of column to value).
  using Table = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

  // Parses the raw bytes of the named asset, then removes them from the
  // store. Throws "Can not find raw data: " and the name when they are missing.
  DataTable(const std::string& assetName, TableAssetSource& store);
  // Parses cfg text directly.
  explicit DataTable(std::string_view cfgText, const std::string& source = "cfg");
  // The index by number points into the records: a copy would point into
  // another's. Moved, the records stay where they are.
  DataTable(const DataTable&) = delete;
  DataTable& operator=(const DataTable&) = delete;
  DataTable(DataTable&&) = default;
  DataTable& operator=(DataTable&&) = default;

  // The table, or null when there is none of that name.
  const Table* getTable(std::string_view tableName) const;
  // The record under the key's text (a number is written in decimal), or
  // null when the table or the key is missing.
  const Value* getRecord(std::string_view tableName, const Value& key) const;
  bool hasTable(std::string_view tableName) const { return getTable(tableName) != nullptr; }
  size_t tableCount() const { return mTables.size(); }

  // A number-list value ("[1,[2,3],4.5]") as a list.
  static Value parseNumberList(std::string_view text);

 private:
  void parse(std::string_view text, const std::string& source);

  // A table's records, and those whose key is a whole number written plainly
  // by that number: a look-up by number then needs no text.
  struct Kept {
    Table records;
    NumberIndex<Value> byNumber;
  };
  const Kept* kept(std::string_view tableName) const;
  std::unordered_map<std::string, Kept, TextHash, std::equal_to<>> mTables;
  // The table looked up last: look-ups come in runs on one table. Forgotten
  // when the tables move.
  struct LastTable {
    std::string name;
    const Kept* kept = nullptr;
    LastTable() = default;
    LastTable(const LastTable&) {}
    LastTable& operator=(const LastTable&) {
      name.clear();
      kept = nullptr;
      return *this;
    }
  };
  mutable LastTable mLast;
};

}  // namespace quorvel::utils
