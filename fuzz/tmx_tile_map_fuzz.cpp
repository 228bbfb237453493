// Tile maps from a damaged or modified ".tmx" file: loading completes (or
// shows nothing), every layer kept holds a gid for each cell, and panning a
// screen-sized view over the map stays within it.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "FuzzSupport.h"
#include "client/utils/tmx/TMXTileMap.h"
#include "platform/display/AssetStore.h"
#include "platform/display/Texture.h"

using namespace platform::display;
using quorvel::utils::tmx::TMXTileMap;

namespace {
// The tilesets' textures as the start-up store holds them; other names are missing.
std::shared_ptr<Texture> tileset(const std::string& name) {
  static const std::map<std::string, std::shared_ptr<Texture>> textures = {
      {"map_grass", Texture::fromSource(TextureSource::solid(32, 32, 0xff208020))},
      {"map_meadow", Texture::fromSource(TextureSource::solid(64, 64, 0xff40a040))},
      {"map_road", Texture::fromSource(TextureSource::solid(96, 32, 0xff808080))},
  };
  auto it = textures.find(name);
  return it == textures.end() ? nullptr : it->second;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AssetStore store;
  qvfuzz::loadAsFile(store, "samplemap.tmx", data, size);
  const pugi::xml_document* doc = store.getXml("samplemap");
  if (!doc) return 0;

  qvfuzz::Loop loop;
  auto map = std::make_shared<TMXTileMap>();
  loop.framework.stage().addChild(map);
  map->loadFromAssets(tileset, doc);
  // Each tileset takes a frame; a map has few.
  for (int i = 0; i < 64 && !map->isReady(); ++i) loop.advance(16);
  if (!map->isReady()) return 0;
  const uint64_t cells = uint64_t(map->mapWidth()) * map->mapHeight();
  for (const auto& layer : map->layers())
    if (layer->getData().size() != cells) std::abort();
  // The screen's view, then half a screen on and far beyond the map.
  for (Rect view : {Rect{0, 0, 1280, 720}, Rect{640, 360, 1280, 720}, Rect{1e7, -1e7, 1280, 720}}) {
    map->updateLayers(view);
    if (map->colEnd() > static_cast<int>(map->mapWidth()) ||
        map->rowEnd() > static_cast<int>(map->mapHeight()) || map->colBegin() > map->colEnd() ||
        map->rowBegin() > map->rowEnd())
      std::abort();
  }
  map->removeFromParent();
  return 0;
}
