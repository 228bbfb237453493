#pragma once
// What the screens of generals and armies share: a named text format on a
// label, a general's big head and the army type's picture and name.
#include <string>

#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"

namespace quorvel::view::military {

// The theme's format of that name; an unknown name leaves the label as it is.
void setTextFormat(platform::ui::Label& label, const char* formatName);
// "commonHead_" and the figure in three digits (figure 0: the empty head).
void showGeneralHead(platform::ui::ImageLoader& image, int figure);
std::string levelText(int level);  // "lv." and the level

}  // namespace quorvel::view::military
