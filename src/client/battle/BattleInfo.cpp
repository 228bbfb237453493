/*
 * Loads the battle grid from XML and answers lookups of a cell's position, the column count and
 * the common offsets. One grid serves the whole process, and the static getters read it. A load
 * fills a separate grid and moves it over the old one as its last step, so nothing of the former
 * grid survives, even when the document has no grid. Before the first load there are no cells, and
 * the columns and offsets are zero.
 */
#include "client/battle/BattleInfo.h"

#include <pugixml.hpp>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "client/Game.h"
#include "client/utils/AssetsLoader.h"
#include "platform/runtime/Trace.h"

namespace quorvel::battle {

namespace {
struct Grid {
  int cols = 0;
  double offsetX = 0, offsetY = 0;
  std::map<std::pair<int, int>, platform::display::Point> cells;
};

// Built on the first call, so it can be used whatever the order in which other static objects are
// set up.
Grid& grid() {
  static Grid g;
  return g;
}

// Whole numbers only: a cell with a missing or malformed attribute is dropped.
std::optional<int> intAttribute(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return std::nullopt;
  const std::string text = a.value();
  try {
    size_t used = 0;
    const int v = std::stoi(text, &used);
    // std::stoi stops quietly at the first character that does not fit: "3.5" gives 3 with one of
    // three characters used, so the text is refused instead of cut short.
    if (used != text.size()) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<double> realAttribute(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  if (!a) return std::nullopt;
  const std::string text = a.value();
  try {
    size_t used = 0;
    const double v = std::stod(text, &used);
    // std::stod also reads "inf" and "nan", which would pass the length test, hence the extra test
    // for a finite value.
    if (used != text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
}  // namespace

void BattleInfo::init() {
  const auto& store = Game::assets();
  initFromXML(store ? store->getXML("battleinfo") : nullptr);
}

void BattleInfo::initFromXML(const pugi::xml_document* doc) {
  Grid fresh;
  // The grid is a child of the document's root element.
  const pugi::xml_node root = doc ? doc->document_element().child("BattleGrid") : pugi::xml_node();
  if (!root) {
    platform::runtime::trace("battle grid: no \"battleinfo\" with a BattleGrid; the grid is empty");
    grid() = std::move(fresh);
    return;
  }
  // Read before the cells, whose column check needs it. Without a whole cols it stays 0, and then
  // no column passes: even column 0 is left out.
  fresh.cols = intAttribute(root, "cols").value_or(0);
  fresh.offsetX = realAttribute(root, "offsetX").value_or(0);
  fresh.offsetY = realAttribute(root, "offsetY").value_or(0);
  for (const pugi::xml_node cell : root.children("Grid")) {
    const auto row = intAttribute(cell, "row"), col = intAttribute(cell, "col");
    const auto x = realAttribute(cell, "x"), y = realAttribute(cell, "y");
    if (!row || !col || !x || !y) {
      platform::runtime::trace("battle grid: a Grid without a whole row, col, x and y; left out");
      continue;
    }
    if (*col < 0 || *col >= fresh.cols) {
      platform::runtime::trace("battle grid: a Grid in column " + std::to_string(*col) +
                               ", outside the grid's " + std::to_string(fresh.cols) +
                               " columns; left out");
      continue;
    }
    // Rows have no range check, so a negative row is stored too. When a row and column come twice,
    // the later cell replaces the earlier one.
    fresh.cells[{*row, *col}] = {*x, *y};
  }
  grid() = std::move(fresh);
}

int BattleInfo::cols() { return grid().cols; }
double BattleInfo::offsetX() { return grid().offsetX; }
double BattleInfo::offsetY() { return grid().offsetY; }
bool BattleInfo::empty() { return grid().cells.empty(); }

std::optional<platform::display::Point> BattleInfo::gridPosition(int row, int col) {
  const auto& cells = grid().cells;
  auto it = cells.find({row, col});
  if (it == cells.end()) return std::nullopt;
  return it->second;
}

}  // namespace quorvel::battle
