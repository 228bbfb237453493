#pragma once
// One tileset of a map: the texture the asset store holds under its name,
// cut into regions named by consecutive gids from firstgid. The cut reads
// "spacing" as the border around the tiles and "margin" as the gap between
// them, the way the maps of this game are written. Never shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"

namespace quorvel::utils::tmx {

using TextureLookup =
    std::function<std::shared_ptr<platform::display::Texture>(const std::string& name)>;

class TMXTileSheet : public platform::display::Sprite {
 public:
  TMXTileSheet() = default;
  // Takes the texture now and cuts it after a delayed call of 0.001 s, then
  // dispatches "complete". A missing texture is traced; the sheet completes
  // with no regions.
  void loadTileSheet(const TextureLookup& store, const std::string& name, const std::string& source,
                     unsigned tileWidth, unsigned tileHeight, unsigned spacing, unsigned margin,
                     int32_t startId);
  // The cut itself (what the delayed call runs).
  void cut();

  const std::shared_ptr<platform::display::Texture>& sheet() const { return mTexture; }
  const std::shared_ptr<platform::display::TextureAtlas>& textureAtlas() const { return mAtlas; }
  const std::string& sheetName() const { return mName; }
  int32_t startId() const { return mStartId; }
  unsigned columns() const { return mColumns; }
  unsigned rows() const { return mRows; }
  // Whether the cut holds a region named by this gid.
  bool holds(int32_t gid) const;

 private:
  std::string mName;
  std::string mSource;
  std::shared_ptr<platform::display::Texture> mTexture;
  std::shared_ptr<platform::display::TextureAtlas> mAtlas;
  int32_t mStartId = 0;
  unsigned mTileWidth = 0, mTileHeight = 0, mSpacing = 0, mMargin = 0;
  unsigned mColumns = 0, mRows = 0;
};

}  // namespace quorvel::utils::tmx
