#include "client/objects/StartupTextures.h"

#include "client/Game.h"
#include "client/utils/AssetsLoader.h"

namespace quorvel::objects {

namespace {

StartupTextureSource& source() {
  static StartupTextureSource s;
  return s;
}

StartupFramesSource& framesSource() {
  static StartupFramesSource s;
  return s;
}

}  // namespace

std::vector<std::shared_ptr<platform::display::Texture>> startupFrames(const std::string& prefix) {
  if (const auto& s = framesSource()) return s(prefix);
  const auto& assets = Game::assets();
  return assets ? assets->getTextures(prefix)
                : std::vector<std::shared_ptr<platform::display::Texture>>{};
}

void setStartupFramesSource(StartupFramesSource s) { framesSource() = std::move(s); }

std::shared_ptr<platform::display::Texture> startupTexture(const std::string& name) {
  if (const auto& s = source()) return s(name);
  const auto& assets = Game::assets();
  return assets ? assets->getTexture(name) : nullptr;
}

void setStartupTextureSource(StartupTextureSource s) { source() = std::move(s); }

}  // namespace quorvel::objects
