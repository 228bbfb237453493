#pragma once
// Bringing a GPU copy of a texture source up to date with its pixels.
#include <SDL.h>

#include <cstdint>

namespace platform::display {
class TextureSource;
}

namespace platform::render {

// Uploads only the rectangles of the source changed after the version the
// copy holds (a glyph added to a page uploads the glyph, not the page).
// False when that cannot be done (the changes are not known, or SDL refuses):
// the copy is then to be made again from the whole surface.
bool uploadChanges(SDL_Texture* copy, const display::TextureSource& source, uint64_t copyVersion);

}  // namespace platform::render
