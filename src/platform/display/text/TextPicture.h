#pragma once
// A text's visible glyphs composed on the CPU into one picture, tinted by
// their colours, for the filters that need the text as pixels (a glow).
#include <memory>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/text/TextLayout.h"

namespace platform::display {

class Texture;

struct PlacedGlyph {
  const GlyphQuad* quad;
  Rect rect;  // where it is drawn, in the field's coordinates
};

// Null when there is nothing to compose; origin receives where the picture's
// top left corner sits in the field's coordinates.
std::shared_ptr<Texture> composeTextPicture(const std::vector<PlacedGlyph>& glyphs, Point& origin);

}  // namespace platform::display
