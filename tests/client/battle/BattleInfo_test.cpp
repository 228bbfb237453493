#include "client/battle/BattleInfo.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <string>

#include "platform/runtime/Trace.h"

using quorvel::battle::BattleInfo;

// The scripts stand armies on rows -1 to 6 and columns 1 to 3: the pack has
// every one of those cells and no other, each on the tiles of both battle
// maps and inside the stage below the head-up bar; rows run from side 1 on
// the left to side 2 on the right, columns from the top down.
TEST(BattleInfo, ThePacksGridHoldsEveryCellTheScriptsUseOnTheField) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((std::string(QV_SOURCE_DIR) + "/assets/data/battleinfo.xml").c_str()));
  BattleInfo::initFromXML(&doc);
  EXPECT_EQ(BattleInfo::cols(), 4);
  double fieldWidth = 1280, fieldHeight = 720;
  for (const char* map : {"battle", "battle2"}) {
    pugi::xml_document tmx;
    ASSERT_TRUE(
        tmx.load_file((std::string(QV_SOURCE_DIR) + "/assets/map/" + map + ".tmx").c_str()));
    const pugi::xml_node m = tmx.child("map");
    fieldWidth = std::min(fieldWidth,
                          m.attribute("width").as_double() * m.attribute("tilewidth").as_double());
    fieldHeight = std::min(
        fieldHeight, m.attribute("height").as_double() * m.attribute("tileheight").as_double());
  }
  // An army block reaches 120 points above its cell (the leader's head) and
  // about 90 to either side and 40 below (its soldiers).
  constexpr double headBar = 112, above = 120, aside = 90, below = 40;
  for (int row = -1; row <= 6; ++row) {
    for (int col = 1; col <= 3; ++col) {
      SCOPED_TRACE(testing::Message() << "cell " << row << ", " << col);
      const auto cell = BattleInfo::gridPosition(row, col);
      ASSERT_TRUE(cell);
      const double x = cell->x + BattleInfo::offsetX(), y = cell->y + BattleInfo::offsetY();
      EXPECT_GE(x - aside, 0);
      EXPECT_LE(x + aside, fieldWidth);
      EXPECT_GE(y - above, headBar);
      EXPECT_LE(y + below, fieldHeight);
      if (row > -1) {
        EXPECT_GT(cell->x, BattleInfo::gridPosition(row - 1, col)->x);
      }
      if (col > 1) {
        EXPECT_GT(cell->y, BattleInfo::gridPosition(row, col - 1)->y);
      }
    }
  }
  const std::pair<int, int> absent[] = {{6, 0}, {7, 1}, {-2, 2}, {0, 4}, {3, 0}};
  for (auto [row, col] : absent) EXPECT_FALSE(BattleInfo::gridPosition(row, col)) << row << col;
}

// A cell the grid cannot place (no whole row, column and point, or a column
// outside the grid's) is traced and left out; the others stay. A new
// reading replaces the old grid, and no grid under the root leaves it empty.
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
      {R"(<Grid row="-1" col="1" x="1" y="4"/>)", true},
      {R"(<Grid row="1" col="3" x="1" y="4"/>)", false},
      {R"(<Grid row="1" col="-1" x="1" y="4"/>)", false},
  };
  for (const auto& c : cases) {
    platform::runtime::TraceCapture traces;
    pugi::xml_document doc;
    const std::string text =
        std::string(R"(<battleinfo><BattleGrid cols="3" offsetX="1" offsetY="2">)") +
        R"(<Grid row="0" col="0" x="0" y="0"/>)" + c.cell + "</BattleGrid></battleinfo>";
    ASSERT_TRUE(doc.load_string(text.c_str()));
    BattleInfo::initFromXML(&doc);
    EXPECT_TRUE(BattleInfo::gridPosition(0, 0)) << c.cell;
    const bool kept = BattleInfo::gridPosition(1, 2) || BattleInfo::gridPosition(-1, 1);
    EXPECT_EQ(kept, c.kept) << c.cell;
    EXPECT_EQ(traces.contains("battle grid:"), !c.kept) << c.cell;
  }
  for (const char* text :
       {"", R"(<BattleGrid cols="2"><Grid row="0" col="0" x="0" y="0"/></BattleGrid>)"}) {
    platform::runtime::TraceCapture traces;
    pugi::xml_document doc;
    doc.load_string(text);
    BattleInfo::initFromXML(*text ? &doc : nullptr);
    EXPECT_TRUE(BattleInfo::empty()) << text;
    EXPECT_EQ(BattleInfo::cols(), 0);
    EXPECT_TRUE(traces.contains("battle grid: no \"battleinfo\"")) << text;
  }
}
