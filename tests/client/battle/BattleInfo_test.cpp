#include "client/battle/BattleInfo.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "platform/runtime/Trace.h"

using quorvel::battle::BattleInfo;

TEST(BattleInfo, ReadsThePacksGrid) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((std::string(QV_SOURCE_DIR) + "/assets/data/battleinfo.xml").c_str()));
  BattleInfo::initFromXML(&doc);
  EXPECT_EQ(BattleInfo::cols(), 6);
  EXPECT_EQ(BattleInfo::offsetX(), 140);
  EXPECT_EQ(BattleInfo::offsetY(), 230);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 6; ++col) EXPECT_TRUE(BattleInfo::gridPosition(row, col)) << row << col;
  auto cell = BattleInfo::gridPosition(2, 3);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->x, 510);
  EXPECT_EQ(cell->y, 220);
  EXPECT_FALSE(BattleInfo::gridPosition(3, 0));
  EXPECT_FALSE(BattleInfo::gridPosition(0, 6));
}

// A cell the grid cannot place is traced and left out; the others stay. A new
// reading replaces the old grid, and no grid at all leaves it empty.
TEST(BattleInfo, DropsCellsItCannotPlaceAndReplacesTheGridAtEachReading) {
  struct Case {
    const char* cell;
    bool kept;
  } cases[] = {
      {R"(<Grid row="1" col="2" x="10.5" y="-4"/>)", true},
      {R"(<Grid row="1" col="2" x="10"/>)", false},
      {R"(<Grid col="2" x="10" y="4"/>)", false},
      {R"(<Grid row="one" col="2" x="10" y="4"/>)", false},
      {R"(<Grid row="1.5" col="2" x="10" y="4"/>)", false},
      {R"(<Grid row="1" col="2" x="inf" y="4"/>)", false},
      {R"(<Grid row="1" col="2" x="nan" y="4"/>)", false},
      {R"(<Grid row="99999999999" col="2" x="1" y="4"/>)", false},
  };
  for (const auto& c : cases) {
    platform::runtime::TraceCapture traces;
    pugi::xml_document doc;
    const std::string text = std::string(R"(<BattleGrid cols="2" offsetX="1" offsetY="2">)") +
                             R"(<Grid row="0" col="0" x="0" y="0"/>)" + c.cell + "</BattleGrid>";
    ASSERT_TRUE(doc.load_string(text.c_str()));
    BattleInfo::initFromXML(&doc);
    EXPECT_TRUE(BattleInfo::gridPosition(0, 0)) << c.cell;
    EXPECT_EQ(BattleInfo::gridPosition(1, 2).has_value(), c.kept) << c.cell;
    EXPECT_EQ(traces.contains("battle grid:"), !c.kept) << c.cell;
  }
  platform::runtime::TraceCapture traces;
  BattleInfo::initFromXML(nullptr);
  EXPECT_TRUE(BattleInfo::empty());
  EXPECT_EQ(BattleInfo::cols(), 0);
  EXPECT_TRUE(traces.contains("battle grid: no \"battleinfo\""));
}
