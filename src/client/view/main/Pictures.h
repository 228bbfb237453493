#pragma once
// The names of the pictures the lord's screens show, and the theme's named
// text formats they switch between.
#include <string>

namespace platform::ui {
class Label;
}

namespace quorvel::view::main {

// "commonHead_010", "commonHead_001" or "commonHead_019" for kingdom 1, 2
// or 3; "commonHead_000" otherwise.
std::string kingHeadName(int kingdom);
// "commonHead_" and the figure in three digits.
std::string generalHeadName(int figure);
// "uiHead_" and the figure in three digits: the small (104 point) head.
std::string generalSmallHeadName(int figure);
// -4 the gold picture; -5 none (empty); otherwise "Icon_item_", the id in
// four digits and "_112x112".
std::string itemIconName(int icon);
// Gives the label the theme's format of that name (traced when there is none).
void setNamedFormat(platform::ui::Label& label, const std::string& name);

}  // namespace quorvel::view::main
