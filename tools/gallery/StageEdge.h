#pragma once
// The texts of a screen drawn past the stage's edge: every text field shown
// (itself and all its parents visible, not transparent) whose text, as its
// alignment places it, reaches outside the stage's rectangle.
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"

namespace gallery {

// One line per such text: its text, where it sits and which edge it crosses.
std::vector<std::string> textsPastStage(const platform::display::DisplayObject& screen,
                                        const platform::display::Rect& stage);

}  // namespace gallery
