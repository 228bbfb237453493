#pragma once
// The pictures the game's small objects take at once, with no loading: the
// start-up textures and those the battle preloads. Tests set their own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Texture.h"

namespace quorvel::objects {

using StartupTextureSource =
    std::function<std::shared_ptr<platform::display::Texture>(const std::string& name)>;

using StartupFramesSource = std::function<std::vector<std::shared_ptr<platform::display::Texture>>(
    const std::string& prefix)>;

// Null for a texture that is not at hand.
std::shared_ptr<platform::display::Texture> startupTexture(const std::string& name);
// The frames whose names begin with the prefix, in name order.
std::vector<std::shared_ptr<platform::display::Texture>> startupFrames(const std::string& prefix);
// Where they look: the game's asset store unless set.
void setStartupTextureSource(StartupTextureSource source);
void setStartupFramesSource(StartupFramesSource source);

}  // namespace quorvel::objects
