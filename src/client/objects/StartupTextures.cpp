/*
 * Finds a texture by name through one shared source function if one is set, else in the game's
 * asset store, and gives null when there is no store.
 */
#include "client/objects/StartupTextures.h"

#include "client/Game.h"
#include "client/utils/AssetsLoader.h"

namespace quorvel::objects {

namespace {

TextureSource& source() {
  static TextureSource s;
  return s;
}

}  // namespace

std::shared_ptr<platform::display::Texture> startupTexture(const std::string& name) {
  if (const auto& s = source()) return s(name);
  const auto& assets = Game::assets();
  return assets ? assets->getTexture(name) : nullptr;
}

void setStartupTextureSource(TextureSource s) { source() = std::move(s); }

}  // namespace quorvel::objects
