#pragma once
// A tile map in the TMX format as a display object. Loading reads the map's
// size, prepares the tilesets one after another from textures the asset
// store already holds, decodes the layers (Base64 of zlib-compressed
// little-endian gids) and dispatches "complete". updateLayers then shows
// only the tiles in and around a viewport, taking tile images from pools
// per gid, so panning over a map whose pools are filled makes no images.
//
// A bad map is traced, never read past its end: a tile or map size of 0
// decodes no layers, and a layer whose data holds fewer gids than the map
// has cells is left out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/utils/tmx/TMXLayer.h"
#include "client/utils/tmx/TMXTileSheet.h"
#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "platform/display/Image.h"

namespace pugi {
class xml_document;
}

namespace quorvel::utils {
class AssetsLoader;
}

namespace quorvel::utils::tmx {

class TMXTileMap : public platform::display::Sprite {
 public:
  // Maps with more cells than this are refused (a guard against bad sizes).
  static constexpr uint64_t MaxCells = 1u << 24;
  // A view holding more tiles than this over all layers shows nothing: tiles
  // far smaller than the screen would make an image for every few points.
  // (A screen of 16-point tiles on two layers, or of 32-point tiles on seven,
  // stays within it.)
  static constexpr uint64_t MaxShownTiles = 8192;

  TMXTileMap() = default;
  ~TMXTileMap() override;

  // Starts loading; no document: nothing happens and no "complete" follows.
  // The document is read at once and need not outlive the call.
  void loadFromAssets(TextureLookup store, const pugi::xml_document* map);
  void loadFromAssets(const AssetsLoader& assets, const pugi::xml_document* map);

  void updateLayers(const platform::display::Rect& viewPort);

  unsigned mapWidth() const { return mMapWidth; }
  unsigned mapHeight() const { return mMapHeight; }
  unsigned tileWidth() const { return mTileWidth; }
  unsigned tileHeight() const { return mTileHeight; }
  unsigned realWidth() const;
  unsigned realHeight() const;
  size_t numLayers() const { return mNumLayers; }
  size_t numTilesets() const { return mNumTilesets; }
  const std::vector<std::shared_ptr<TMXLayer>>& layers() const { return mLayers; }
  const std::vector<std::shared_ptr<TMXTileSheet>>& tilesheets() const { return mTilesheets; }
  bool isReady() const { return mReady; }

  // The range shown by the last updateLayers (end exclusive; -1 before).
  int colBegin() const { return mColBegin; }
  int colEnd() const { return mColEnd; }
  int rowBegin() const { return mRowBegin; }
  int rowEnd() const { return mRowEnd; }
  // Tile images on display now, and made since loading.
  size_t tilesShown() const;
  size_t imagesMade() const { return mImagesMade; }

  // The layer gids of decoded data: 4 bytes a gid, the first byte lowest.
  static std::vector<int32_t> gidsFromBytes(const std::string& bytes);

 private:
  struct TilesetInfo {
    std::string name, source;
    unsigned tileWidth = 0, tileHeight = 0, spacing = 0, margin = 0;
    int64_t firstGid = 1;
  };
  struct Shown {
    uint32_t cell;
    int32_t gid;
    std::shared_ptr<platform::display::Image> image;
  };

  void prepareTileset(size_t index);
  void decodeLayers();
  bool decodeLayer(const std::string& text, size_t index, std::vector<int32_t>& gids) const;
  const TMXTileSheet* sheetOf(int32_t gid);
  std::shared_ptr<platform::display::Image> tileImage(int32_t gid);
  void place(size_t layer, uint32_t cell, int32_t gid);

  unsigned mMapWidth = 0, mMapHeight = 0, mTileWidth = 0, mTileHeight = 0;
  TextureLookup mStore;
  size_t mNumLayers = 0, mNumTilesets = 0, mTilesetIndex = 0;
  std::vector<TilesetInfo> mTilesetInfos;
  std::vector<std::string> mLayerTexts;
  std::vector<std::shared_ptr<TMXTileSheet>> mTilesheets;
  std::vector<std::shared_ptr<TMXLayer>> mLayers;
  int mColBegin = -1, mColEnd = -1, mRowBegin = -1, mRowEnd = -1;
  std::vector<std::vector<Shown>> mShown;  // per layer
  std::unordered_map<int32_t, std::vector<std::shared_ptr<platform::display::Image>>> mPools;
  std::unordered_map<int32_t, const TMXTileSheet*> mSheetOfGid;
  size_t mImagesMade = 0;
  bool mLoading = false;
  bool mReady = false;
  bool mSizeOk = false;
  bool mViewTooLargeTraced = false;
};

}  // namespace quorvel::utils::tmx
