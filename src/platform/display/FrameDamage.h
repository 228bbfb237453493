#pragma once
// Where the screen changes between two frame records: the areas, in output
// pixels, outside which both records put the same pixels. A software
// renderer that keeps its last picture redraws only these.
#include <vector>

#include "platform/display/FrameRecord.h"
#include "platform/display/Geometry.h"

namespace platform::display {

// At most `maxAreas` rectangles (neighbours merged), each grown by a pixel
// for the rounding of edges and clipped to the output; empty when the
// records are equal or differ only off the output.
std::vector<Rect> frameDamage(const FrameRecord& before, const FrameRecord& after,
                              double outputWidth, double outputHeight, size_t maxAreas = 4);

}  // namespace platform::display
