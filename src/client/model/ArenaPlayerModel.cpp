/*
 * Turns a lord's kingdom into the asset name of his head picture: iconName() passes the stored
 * figure to kingHeadName(), which pads the number from kingHeadFigure() to three digits.
 */
#include "client/model/ArenaPlayerModel.h"

#include <utility>

#include "client/utils/StringFomart.h"

namespace quorvel::model {

ArenaPlayerModel::ArenaPlayerModel(std::string name) : Model(std::move(name)) {}

int ArenaPlayerModel::kingHeadFigure(int kingdom) {
  switch (kingdom) {
    case 1:
      return 10;
    case 2:
      return 1;
    case 3:
      return 19;
    default:
      return 0;
  }
}

std::string ArenaPlayerModel::kingHeadName(int kingdom) {
  return "commonHead_" + utils::StringFomart::intToString(kingHeadFigure(kingdom), 3);
}

std::string ArenaPlayerModel::iconName() const { return kingHeadName(figure()); }

}  // namespace quorvel::model
