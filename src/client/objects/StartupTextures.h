#pragma once
// The pictures the game's small objects take at once, with no loading: the
// start-up textures and those the battle preloads. Tests set their own.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Texture.h"

namespace quorvel::objects {

using TextureSource =
    std::function<std::shared_ptr<platform::display::Texture>(const std::string& name)>;

// Null for a texture that is not at hand.
std::shared_ptr<platform::display::Texture> startupTexture(const std::string& name);
// Where startupTexture looks: the game's asset store unless set.
void setStartupTextureSource(TextureSource source);

}  // namespace quorvel::objects
