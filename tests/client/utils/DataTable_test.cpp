#include "client/utils/DataTable.h"

#include <gtest/gtest.h>

#include <memory>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "client/utils/MemoryAssetSource.h"
#include "platform/runtime/Trace.h"

using platform::runtime::TraceCapture;
using quorvel::testing::MemoryAssetSource;
using quorvel::utils::DataTable;
using quorvel::utils::Value;

namespace {
// Joins lines with CR LF, as the format asks.
std::string cfg(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

struct SamplePack : ::testing::Test {
  void SetUp() override {
    store.loadFolder(quorvel::testing::sampleDataFolder());
    // A table of every column type and of malformed records, kept out of the shipped pack.
    std::ifstream extra(std::string(QV_SOURCE_DIR) + "/tests/client/utils/data/typed_table.cfg",
                        std::ios::binary);
    std::string bytes = *store.getByteArray("cfg");
    bytes.append(std::istreambuf_iterator<char>(extra), std::istreambuf_iterator<char>());
    store.putBytes("cfg", bytes);
    table = std::make_unique<DataTable>("cfg", store);
  }
  MemoryAssetSource store;
  TraceCapture traces;
  std::unique_ptr<DataTable> table;
};
}  // namespace

TEST_F(SamplePack, LoadsTheTablesAndRemovesTheRawBytes) {
  EXPECT_FALSE(store.hasBytes("cfg"));
  const Value* levelUp = table->getRecord("effectAudio", "levelUp");
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(levelUp->get("audio"), Value("audio_levelup"));
  EXPECT_TRUE(levelUp->get("delay").isNumber());
  EXPECT_EQ(levelUp->get("delay"), Value(0.2));
  EXPECT_EQ(table->getRecord("city", 12)->get("name"), Value("许昌"));
  EXPECT_EQ(table->getRecord("systemMessage", 1)->get("position"), Value(Value::List{2, 3}));
  EXPECT_EQ(table->getTable("city")->size(), 45u);  // the world map's 45 cities
}

TEST_F(SamplePack, ConvertsByColumnTypeAndKeysByTheChosenColumn) {
  // "(title)" made the text column the key.
  const Value* seven = table->getRecord("sample", "seven");
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->get("id"), Value(7));       // Number "07"
  EXPECT_EQ(seven->get("count"), Value(12));   // int " 12 "
  EXPECT_EQ(seven->get("limit"), Value(1));    // uint of 2^32 + 1
  EXPECT_EQ(seven->get("open"), Value(true));  // Boolean "false" is non-empty
  EXPECT_EQ(seven->get("rate"), Value(2500));  // default Number with exponent
  const Value* negative = table->getRecord("sample", "negative");
  ASSERT_NE(negative, nullptr);
  EXPECT_EQ(negative->get("count"), Value(-1));           // int "-1.9"
  EXPECT_EQ(negative->get("limit"), Value(4294967295u));  // uint "-1"
  EXPECT_EQ(negative->get("open"), Value(false));         // Boolean ""
  EXPECT_EQ(negative->get("rate"), Value(0));             // Number ""
  const Value* five = table->getRecord("sample", "five");
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->get("count"), Value(0));  // int of no number
  EXPECT_EQ(five->get("rate"), Value(Value::List{1, Value(Value::List{2, 3}), 4.5}));
  // Fewer values than columns: the missing ones are simply absent.
  const Value* shortRecord = table->getRecord("sample", "short");
  ASSERT_NE(shortRecord, nullptr);
  EXPECT_FALSE(shortRecord->has("count"));
}

TEST_F(SamplePack, DropsMalformedRecordsWithATraceAndKeepsTheRest) {
  EXPECT_EQ(table->getRecord("sample", "too"), nullptr);
  EXPECT_TRUE(traces.contains("record with 7 values for 6 columns"));
  EXPECT_TRUE(traces.contains("table sample"));
  // The indented line is ignored silently.
  EXPECT_EQ(table->getTable("sample")->size(), 4u);
}

TEST(DataTable, MissingAssetIsAnError) {
  MemoryAssetSource store;
  try {
    DataTable table("cfg", store);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Can not find raw data: cfg");
  }
}

TEST(DataTable, OnlyCrLfSeparatesLines) {
  DataTable bareLf("<t>\n[id]\n{1}\n");
  EXPECT_EQ(bareLf.tableCount(), 1u);
  ASSERT_NE(bareLf.getTable("t"), nullptr);
  EXPECT_TRUE(bareLf.getTable("t")->empty());
  DataTable crlf("<t>\r\n[id]\r\n{1}\r\n");
  EXPECT_NE(crlf.getRecord("t", 1), nullptr);
  // A lone CR stays inside the line: here it ends up in the value text.
  DataTable cr(cfg({"<t>", "[id,name:String]", "{1;a\rb}"}));
  EXPECT_EQ(cr.getRecord("t", 1)->get("name"), Value("a\rb"));
}

TEST(DataTable, LineKindsAndKeys) {
  TraceCapture traces;
  DataTable t(cfg({
      "# comment",
      " {1;ignored}",
      "\t<ignored>",
      "<first>junk after the name",
      "[id:Number,name:String, spaced:String]",
      "{07;seven; blank }",
      "{-2;minus;x}",
      "{7;again;y}",
      "<keyed>",
      "[id:int,code:String]",
      "(code)",
      "{1;A}",
      "{2;B}",
      "[a,b]",
      "{x;y}",
      "<first>",
      "{1;2}",
  }));
  // The later "<first>" replaced the earlier table; the column types survived
  // it but the names did not, so its record is dropped.
  EXPECT_TRUE(t.getTable("first")->empty());
  EXPECT_TRUE(traces.contains("record with 2 values for 0 columns"));
  EXPECT_EQ(t.getTable("ignored"), nullptr);
  // A second column line resets the key column to its first column.
  const auto* keyed = t.getTable("keyed");
  ASSERT_NE(keyed, nullptr);
  EXPECT_NE(t.getRecord("keyed", "A"), nullptr);
  EXPECT_NE(t.getRecord("keyed", "B"), nullptr);
  EXPECT_NE(t.getRecord("keyed", "NaN"), nullptr);  // "x" read as Number
  EXPECT_EQ(t.getRecord("missing", 1), nullptr);
}

TEST(DataTable, NumericKeysFoundByNumberOrText) {
  DataTable t(cfg({"<t>", "[id,name:String, spaced:String]", "{07;seven; blank }", "{-2;minus;x}",
                   "{2.50;half;x}", "{7;again;y}"}));
  const Value* byNumber = t.getRecord("t", 7);
  const Value* byText = t.getRecord("t", "7");
  ASSERT_NE(byNumber, nullptr);
  EXPECT_EQ(byNumber, byText);
  EXPECT_EQ(byNumber->get("name"), Value("again"));  // a later record with the same key replaces
  EXPECT_NE(t.getRecord("t", -2), nullptr);
  EXPECT_NE(t.getRecord("t", 2.5), nullptr);
  EXPECT_EQ(t.getRecord("t", "07"), nullptr);
  EXPECT_EQ(t.getRecord("t", -2)->get(" spaced"), Value("x"));  // blanks stay in names
  EXPECT_EQ(t.getRecord("t", 7)->get(" spaced"), Value("y"));
  // A small fraction is keyed by its plain decimal text.
  DataTable rates(cfg({"<t>", "[rate,name:String]", "{0.0001;tiny}"}));
  EXPECT_NE(rates.getRecord("t", "0.0001"), nullptr);
  EXPECT_NE(rates.getRecord("t", 0.0001), nullptr);
  DataTable s(cfg({"<t>", "[id,name:String]", "{1; blank }"}));
  EXPECT_EQ(s.getRecord("t", 1)->get("name"), Value(" blank "));
  // Text keys: a number finds only the key written as that number is.
  DataTable texts(
      cfg({"<t>", "[id:String,name:String]", "{007;padded}", "{7;plain}", "{-0;minus zero}",
           "{+3;plus}", "{-12;negative}", "{99999999999999999999;too long}"}));
  struct Case {
    Value key;
    const char* name;  // null: no record
  } cases[] = {
      {7, "plain"},        {"7", "plain"},
      {"007", "padded"},   {"-0", "minus zero"},
      {0, nullptr},        {3, nullptr},
      {"+3", "plus"},      {-12, "negative"},
      {"-12", "negative"}, {"99999999999999999999", "too long"},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const Value* r = texts.getRecord("t", c.key);
    if (!c.name) {
      EXPECT_EQ(r, nullptr) << c.key.toString();
    } else {
      ASSERT_NE(r, nullptr) << c.key.toString();
      EXPECT_EQ(r->get("name"), Value(c.name)) << c.key.toString();
    }
  }
}

// Look-ups that go from table to table, and through the tables moved to
// another owner once the first is gone, each find the records of the table
// named.
TEST(DataTable, LookUpsAcrossTablesAndCopiesFindTheirOwnRecords) {
  auto first = std::make_unique<DataTable>(
      cfg({"<a>", "[id,name:String]", "{1;a1}", "<b>", "[id,name:String]", "{1;b1}", "{2;b2}"}));
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(first->getRecord("a", 1)->get("name"), Value("a1"));
    EXPECT_EQ(first->getRecord("b", 1)->get("name"), Value("b1"));
    EXPECT_EQ(first->getRecord("a", 2), nullptr);
    EXPECT_EQ(first->getRecord("c", 1), nullptr);
    EXPECT_EQ(first->getRecord("b", "2")->get("name"), Value("b2"));
  }
  const DataTable copy = std::move(*first);
  first.reset();
  EXPECT_EQ(copy.getRecord("b", 2)->get("name"), Value("b2"));
  EXPECT_EQ(copy.getRecord("a", 1)->get("name"), Value("a1"));
  EXPECT_NE(copy.getTable("b"), nullptr);
}

TEST(DataTable, MalformedLinesAreTracedAndDropped) {
  TraceCapture traces;
  DataTable t(cfg({
      "{1;before any table}",
      "<t>",
      "[id,kind:Weird,name:String]",
      "{1;raw text;one}",
      "{2;x;two;extra}",
      "{3;y;three}",
      "(nothing)",
      "{4;z;four}",
  }));
  EXPECT_TRUE(traces.contains("record before any table head"));
  EXPECT_TRUE(traces.contains("unknown type \"Weird\""));
  EXPECT_TRUE(traces.contains("record with 4 values for 3 columns"));
  EXPECT_TRUE(traces.contains("without its key column \"nothing\""));
  // An unknown type keeps its values as text.
  EXPECT_EQ(t.getRecord("t", 1)->get("kind"), Value("raw text"));
  EXPECT_EQ(t.getRecord("t", 2), nullptr);
  EXPECT_NE(t.getRecord("t", 3), nullptr);
  EXPECT_EQ(t.getTable("t")->size(), 2u);
}

TEST(DataTable, ColumnAndRecordLinesNeedTheirClosingBracket) {
  DataTable t(cfg({"<t>", "[id,name:String,last:String", "{1;a;b}", "{2;c;d", "{3;e}"}));
  // "last" was lost with the missing "]": a record of three values is too long.
  EXPECT_EQ(t.getRecord("t", 1), nullptr);
  // "{2;c;d" loses "d".
  ASSERT_NE(t.getRecord("t", 2), nullptr);
  EXPECT_EQ(t.getRecord("t", 2)->get("name"), Value("c"));
  EXPECT_NE(t.getRecord("t", 3), nullptr);
}

TEST(DataTable, NumberLists) {
  struct Case {
    const char* text;
    Value out;
  } cases[] = {
      {"[5]", Value::List{5}},
      {"[1,[2,3],4.5]", Value::List{1, Value(Value::List{2, 3}), 4.5}},
      {"[[5],6]", Value::List{5, 6}},  // an inner list of one is the number
      {"[1,2] ", Value::List{}},       // trailing blank: empty
      {"[1,2", Value::List{}},
      {"[-3,4]", Value::List{3, 4}},         // the sign is skipped
      {"[[1, 2],3]", Value::List{1, 2, 3}},  // a blank inside: no inner list
      {"[[1.5,2]]", Value::List{1.5, 2}},    // a point inside: no inner list
      {"[1..2,3]", Value::List{3}},          // two points in a row: no number
      {"[a1b2]", Value::List{1, 2}},
      {"[[1,,2,],]", Value::List{Value(Value::List{1, 2})}},
      {"[]", Value::List{}},
      {"[9007199254740993]", Value::List{int64_t{9007199254740993}}},
  };
  for (const auto& c : cases) EXPECT_EQ(DataTable::parseNumberList(c.text), c.out) << c.text;
  // Whatever the column's type, "[" starts a list.
  DataTable t(cfg({"<t>", "[id,name:String]", "{1;[7]}"}));
  EXPECT_EQ(t.getRecord("t", 1)->get("name"), Value(Value::List{7}));
}

TEST(DataTable, AByteOrderMarkDoesNotHideTheFirstTable) {
  DataTable t("\xEF\xBB\xBF" + cfg({"<t>", "[id]", "{1}"}));
  EXPECT_NE(t.getRecord("t", 1), nullptr);
}
