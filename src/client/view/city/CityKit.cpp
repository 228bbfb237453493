#include "client/view/city/CityKit.h"

#include <cmath>

#include "client/utils/SaturateCast.h"

namespace quorvel::view::city {

std::string kingdomIcon(int kingdom) {
  switch (kingdom) {
    case 1:
      return "Icon_Wei";
    case 2:
      return "Icon_Shu";
    case 3:
      return "Icon_Wu";
    default:
      return {};
  }
}

std::string percentText(double fraction) {
  // A hair above so that 0.155 x 100 (15.4999...) reads 15 and 0.29 reads 29.
  return std::to_string(utils::saturate_cast<int>(std::floor(fraction * 100 + 1e-9))) + "%";
}

}  // namespace quorvel::view::city
