#pragma once
// Moves a display object to another parent while it keeps its place, size
// and turn on the screen: its new local transform makes up for the new
// parent's. A transform that would need a skew (a turned parent scaled
// unevenly) is matched as closely as position, scale and rotation allow.
#include "platform/display/Container.h"

namespace platform::display {

// index < 0 appends. Returns false (and moves nothing) for a null object, a
// degenerate parent transform, or a parent inside the object.
bool reparentKeepingPlace(const DisplayObjectPtr& object, Container& newParent, int index = -1);

}  // namespace platform::display
