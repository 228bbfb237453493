#pragma once
// What the city screens share: the kingdoms' icons and the bonus as a whole
// percentage.
#include <string>

namespace quorvel::view::city {

// "Icon_Wei", "Icon_Shu", "Icon_Wu" for 1 to 3; empty otherwise.
std::string kingdomIcon(int kingdom);
// The fraction x 100 with its fraction dropped (the next lower whole
// number), then "%".
std::string percentText(double fraction);

}  // namespace quorvel::view::city
