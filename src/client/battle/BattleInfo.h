#pragma once
// The battle grid: where each cell of the battlefield stands, by row and
// column, and the offset common to all of them. Read once at start-up from
// the asset "battleinfo"; the battle scene places its armies by it.
#include <optional>

#include "platform/display/Geometry.h"

namespace pugi {
class xml_document;
}

namespace quorvel::battle {

class BattleInfo {
 public:
  // Reads "battleinfo" from the start-up asset store; a missing asset is
  // traced and leaves the grid empty.
  static void init();
  // The same from a document of the caller's; the grid read before is replaced.
  // The grid is the root's child "BattleGrid". A cell without a whole row,
  // column and position, or in a column outside 0 to cols - 1, is traced and
  // left out.
  static void initFromXML(const pugi::xml_document* doc);

  static int cols();
  static double offsetX();
  static double offsetY();
  // The cell's position, without the common offset; none for a cell the grid lacks.
  static std::optional<platform::display::Point> gridPosition(int row, int col);
  static bool empty();
};

}  // namespace quorvel::battle
