/*
 * Turns line-based text into named tables of records and answers look-ups by table name and key.
 * parse goes through the lines once; the first character of a line picks the step, and the current
 * table, columns, types and key column carry over to the lines after it. When the lines are done,
 * it builds an index by number over the finished records. Look-ups go through kept, which
 * remembers the last table found, so even const calls change the object.
 */
#include "client/utils/DataTable.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "client/utils/StringFomart.h"
#include "platform/runtime/Trace.h"

namespace quorvel::utils {
namespace {
enum class ColumnType { String, Number, Int, UInt, Boolean };

bool typeByName(std::string_view name, ColumnType& type) {
  if (name == "String")
    type = ColumnType::String;
  else if (name == "Number")
    type = ColumnType::Number;
  else if (name == "int")
    type = ColumnType::Int;
  else if (name == "uint")
    type = ColumnType::UInt;
  else if (name == "Boolean")
    type = ColumnType::Boolean;
  else
    return false;
  return true;
}

// The pieces between the cuts at any of the separators, without the piece
// before the first cut and the one after the last.
std::vector<std::string_view> innerPieces(std::string_view line, std::string_view separators) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t cut = line.find_first_of(separators, start);
    if (cut == std::string_view::npos) {
      pieces.push_back(line.substr(start));
      break;
    }
    pieces.push_back(line.substr(start, cut - start));
    start = cut + 1;
  }
  if (pieces.size() < 2) return {};
  // For "{1;2}" the pieces are "", "1", "2" and "", and the middle two remain. They are views into
  // line and last no longer than its text.
  return {pieces.begin() + 1, pieces.end() - 1};
}

// The whole part of a number within 32 bits, as the runtime's int and uint.
int64_t wrap32(double d, bool isSigned) {
  if (std::isnan(d) || std::isinf(d)) return 0;
  // fmod keeps the sign, and a negative value has no defined cast to uint32_t, so 2^32 is added
  // first: -1 becomes 4294967295, which reads back as -1 for int. 3000000000 gives -1294967296 for
  // int and stays as it is for uint.
  double m = std::fmod(std::trunc(d), 4294967296.0);
  if (m < 0) m += 4294967296.0;
  auto u = static_cast<uint32_t>(m);
  return isSigned ? static_cast<int64_t>(static_cast<int32_t>(u)) : static_cast<int64_t>(u);
}

Value convert(std::string_view text, ColumnType type) {
  switch (type) {
    case ColumnType::String:
      return Value(text);
    case ColumnType::Number:
      return StringFomart::parseNumber(text);
    case ColumnType::Int:
    case ColumnType::UInt: {
      Value n = StringFomart::parseNumber(text);
      if (n.isInt()) {
        int64_t i = n.asInt();
        auto u = static_cast<uint32_t>(static_cast<uint64_t>(i));
        return type == ColumnType::Int ? Value(static_cast<int32_t>(u)) : Value(u);
      }
      return Value(wrap32(n.asNumber(), type == ColumnType::Int));
    }
    case ColumnType::Boolean:
      return Value(!text.empty());
  }
  return Value(text);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An inner list at i: "[", runs of digits each followed by any commas, "]".
// Gives the end past "]" and the digit runs, or npos.
size_t innerList(std::string_view s, size_t i, std::vector<std::string_view>& runs) {
  // The caller reuses runs, and its content counts only when the result is not npos. i must lie
  // inside s.
  runs.clear();
  if (s[i] != '[') return std::string_view::npos;
  size_t j = i + 1;
  while (j < s.size() && isDigit(s[j])) {
    size_t start = j;
    while (j < s.size() && isDigit(s[j])) ++j;
    runs.push_back(s.substr(start, j - start));
    while (j < s.size() && s[j] == ',') ++j;
  }
  // A point or a nested bracket stops the loop short of "]", so "[1.5]" is refused here and the
  // caller then picks up 1.5 as a plain number.
  if (runs.empty() || j >= s.size() || s[j] != ']') return std::string_view::npos;
  return j + 1;
}
}  // namespace

// Of "[1,[2,3],4.5]" the scan sees "1,[2,3],4.5": it pushes 1, skips the comma, pushes the list of
// 2 and 3, skips again and pushes 4.5. Text without both outer brackets gives an empty list.
Value DataTable::parseNumberList(std::string_view text) {
  Value list{Value::List{}};
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return list;
  std::string_view s = text.substr(1, text.size() - 2);
  std::vector<std::string_view> runs;
  size_t i = 0;
  while (i < s.size()) {
    size_t end = innerList(s, i, runs);
    if (end != std::string_view::npos) {
      // An inner list of one number is flattened: "[[5],6]" gives two plain numbers, 5 and 6.
      if (runs.size() == 1) {
        list.push(StringFomart::parseNumber(runs[0]));
      } else {
        Value inner{Value::List{}};
        for (auto run : runs) inner.push(StringFomart::parseNumber(run));
        list.push(std::move(inner));
      }
      i = end;
    } else if (isDigit(s[i])) {
      size_t j = i;
      while (j < s.size() && isDigit(s[j])) ++j;
      size_t points = 0;
      while (j < s.size() && s[j] == '.') ++j, ++points;
      while (j < s.size() && isDigit(s[j])) ++j;
      // Two points in a row make no number: the piece is dropped.
      if (points <= 1) list.push(StringFomart::parseNumber(s.substr(i, j - i)));
      i = j;
    } else {
      ++i;
    }
  }
  return list;
}

DataTable::DataTable(const std::string& assetName, TableAssetSource& store) {
  const std::string* bytes = store.getByteArray(assetName);
  if (!bytes) throw std::runtime_error("Can not find raw data: " + assetName);
  parse(*bytes, assetName);
  // parse reads through the store's pointer, so the removal has to wait; if parse throws, the
  // asset is not removed.
  store.removeByteArray(assetName);
}

DataTable::DataTable(std::string_view cfgText, const std::string& source) {
  parse(cfgText, source);
}

namespace {
// A whole number as its decimal text is written: no sign but a minus, no
// leading zero. Only such a text is the key a number is looked up by.
bool plainNumber(std::string_view text, int64_t& n) {
  if (text.empty() || text.size() > 20) return false;
  const size_t digits = text.front() == '-' ? 1 : 0;
  if (text.size() == digits || (text[digits] == '0' && text.size() > digits + 1) || text == "-0")
    return false;
  auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be used up: "12a" stops at the "a" and fails, as does a number beyond
  // int64_t.
  return error == std::errc() && at == text.data() + text.size();
}
}  // namespace

void DataTable::parse(std::string_view text, const std::string& source) {
  using platform::runtime::trace;
  // A byte-order mark is no content: it would hide the first table head.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  Table* current = nullptr;
  std::string currentName;
  std::vector<std::string> columns;
  std::vector<ColumnType> types;
  std::string keyColumn;
  size_t lineNo = 0;
  auto where = [&] {
    return source + " line " + std::to_string(lineNo) +
           (current ? " (table " + currentName + ")" : std::string());
  };

  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find("\r\n", pos);
    std::string_view line =
        text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // After the last line pos goes one beyond the size, since the loop still runs when the two are
    // equal.
    pos = end == std::string_view::npos ? text.size() + 1 : end + 2;
    ++lineNo;
    if (line.empty()) continue;

    switch (line.front()) {
      case '<': {
        std::string_view rest = line.substr(1);
        currentName = std::string(rest.substr(0, rest.find_first_of("<>")));
        // A repeated name starts over with an empty table. The pointer survives later insertions,
        // as unordered_map does not move its elements.
        current = &(mTables[currentName] = Kept{}).records;
        // Until the new table has its own "[" line, its records are dropped for want of columns.
        columns.clear();
        break;
      }
      case '[': {
        columns.clear();
        types.clear();
        for (std::string_view decl : innerPieces(line, "[,]")) {
          size_t colon = decl.find(':');
          std::string name(decl.substr(0, colon));
          ColumnType type = ColumnType::Number;
          if (colon != std::string_view::npos) {
            std::string_view typeName = decl.substr(colon + 1);
            if (!typeByName(typeName, type)) {
              trace("DataTable: " + where() + ": unknown type \"" + std::string(typeName) +
                    "\" of column \"" + name + "\"; its values are kept as text");
              type = ColumnType::String;
            }
          }
          columns.push_back(std::move(name));
          types.push_back(type);
        }
        // This resets the key column, so a "(" line has to come after the "[" line to count.
        keyColumn = columns.empty() ? std::string() : columns.front();
        break;
      }
      case '(': {
        std::string_view rest = line.substr(1);
        keyColumn = std::string(rest.substr(0, rest.find_first_of("()")));
        break;
      }
      case '{': {
        if (!current) {
          trace("DataTable: " + where() + ": record before any table head; dropped");
          break;
        }
        // Commas are no cuts here, so a list value such as "[1,2]" stays in one piece.
        std::vector<std::string_view> values = innerPieces(line, "{;}");
        if (values.size() > columns.size()) {
          trace("DataTable: " + where() + ": record with " + std::to_string(values.size()) +
                " values for " + std::to_string(columns.size()) + " columns; dropped");
          break;
        }
        Value record{Value::Record{}};
        Value::Record& fields = record.mutableRecord();
        for (size_t i = 0; i < values.size(); ++i) {
          std::string_view v = values[i];
          // The leading bracket outranks the declared type: even a String column gets a list.
          fields[columns[i]] = !v.empty() && v.front() == '['
                                   ? parseNumberList(v)
                                   : convert(v, i < types.size() ? types[i] : ColumnType::Number);
        }
        auto key = fields.find(keyColumn);
        if (key == fields.end()) {
          trace("DataTable: " + where() + ": record without its key column \"" + keyColumn +
                "\"; dropped");
          break;
        }
        // The key is the text of the converted value, not of the line. It is taken before record
        // is moved away, as key points into it. A later record with the same key replaces the
        // earlier one.
        std::string keyText = key->second.toString();
        (*current)[std::move(keyText)] = std::move(record);
        break;
      }
      default:
        break;
    }
  }
  // The index holds pointers to the records, so it is built once no further line can replace a
  // table or a record.
  for (auto& [name, kept] : mTables) {
    kept.byNumber.clear();
    for (const auto& [keyText, record] : kept.records) {
      int64_t n = 0;
      if (plainNumber(keyText, n)) kept.byNumber.insert(n, &record);
    }
  }
  mLast = {};
}

const DataTable::Kept* DataTable::kept(std::string_view tableName) const {
  // The null check keeps an empty name from matching before a table has been found.
  if (mLast.kept && mLast.name == tableName) return mLast.kept;
  auto it = mTables.find(tableName);
  if (it == mTables.end()) return nullptr;
  mLast.name = tableName;
  mLast.kept = &it->second;
  return mLast.kept;
}

const DataTable::Table* DataTable::getTable(std::string_view tableName) const {
  const Kept* k = kept(tableName);
  return k ? &k->records : nullptr;
}

const Value* DataTable::getRecord(std::string_view tableName, const Value& key) const {
  const Kept* k = kept(tableName);
  if (!k) return nullptr;
  int64_t number = 0;
  // Number 12 and text "12" take the same path. Each record with such a key is in the index, so a
  // miss here is final; text such as "007" is looked up below.
  if (key.isInt() || (key.isText() && plainNumber(key.asText(), number)))
    return k->byNumber.find(key.isInt() ? key.asInt() : number);
  const Table& table = k->records;
  auto it = key.isText() ? table.find(std::string_view(key.asText())) : table.find(key.toString());
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace quorvel::utils
