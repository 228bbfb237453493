/*
 * Cuts one tileset texture into a grid of equal regions and answers which gids fall on it.
 * loadTileSheet looks the texture up at once; cut later works out rows and columns, describes each
 * tile as XML and builds the atlas from that. holds relies on the rows and columns cut leaves, so
 * a new sheet holds no gid until it is cut.
 */
#include "client/utils/tmx/TMXTileSheet.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "platform/display/DisplayFramework.h"
#include "platform/display/MovieClip.h"
#include "platform/runtime/Trace.h"

namespace quorvel::utils::tmx {
namespace {
// Regions beyond this are not made into atlas entries (a tileset of tiny
// tiles); holds() still answers for them.
constexpr int64_t kMaxAtlasRegions = 65536;

// Whole tiles that fit along a side, never below 0 and never a division by 0.
unsigned fitting(double side, unsigned tile, unsigned spacing, unsigned margin) {
  // Between n tiles lie n - 1 gaps, so one margin is added to the side before dividing. Side 100,
  // tile 32, spacing 1 and margin 2 give (100 - 2 + 2) / 34 = 2.9, so 2 tiles.
  const double step = static_cast<double>(tile) + margin;
  if (tile == 0 || step <= 0) return 0;
  const double n = std::floor((side - 2.0 * spacing + margin) / step);
  return n > 0 ? static_cast<unsigned>(std::min(n, 1e6)) : 0;
}
}  // namespace

void TMXTileSheet::loadTileSheet(const TextureLookup& store, const std::string& name,
                                 const std::string& source, unsigned tileWidth, unsigned tileHeight,
                                 unsigned spacing, unsigned margin, int32_t startId) {
  mName = name;
  mSource = source;
  mTileWidth = tileWidth;
  mTileHeight = tileHeight;
  mSpacing = spacing;
  mMargin = margin;
  mStartId = startId;
  mTexture = store ? store(name) : nullptr;
  if (!mTexture) platform::runtime::trace("tmx: no texture \"" + name + "\" for its tileset");
  // A shared_ptr must own the sheet here. The delayed call holds it weakly, so a sheet dropped or
  // disposed before then is neither cut nor reported complete.
  std::weak_ptr<TMXTileSheet> weak = std::static_pointer_cast<TMXTileSheet>(shared_from_this());
  auto run = [weak] {
    auto self = weak.lock();
    if (!self || self->disposed()) return;
    self->cut();
    self->dispatchEventWith(platform::display::EVENT_COMPLETE);
  };
  // Without a display framework the cut runs inside this call, so a listener for "complete" must
  // be added beforehand.
  if (auto* fw = platform::display::DisplayFramework::current())
    fw->scheduler().delayCall(0.001, run).detach();
  else
    run();
}

void TMXTileSheet::cut() {
  mColumns = mRows = 0;
  mAtlas.reset();
  if (!mTexture) return;
  if (mTileWidth == 0 || mTileHeight == 0) {
    platform::runtime::trace("tmx: tileset \"" + mName + "\" has a tile size of 0; not cut");
    return;
  }
  mRows = fitting(mTexture->height(), mTileHeight, mSpacing, mMargin);
  mColumns = fitting(mTexture->width(), mTileWidth, mSpacing, mMargin);
  const int64_t count = static_cast<int64_t>(mRows) * mColumns;
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("TextureAtlas");
  if (count <= kMaxAtlasRegions) {
    // mStartId is one below the first gid. With mStartId 0 and 4 columns, row 1, column 2 is named
    // 0 + 1 + 4 + 2 = 7.
    const int64_t first = static_cast<int64_t>(mStartId) + 1;
    for (unsigned r = 0; r < mRows; ++r)
      for (unsigned c = 0; c < mColumns; ++c) {
        pugi::xml_node sub = root.append_child("SubTexture");
        sub.append_attribute("name") = std::to_string(first + int64_t(r) * mColumns + c).c_str();
        sub.append_attribute("x") = double(c) * (mTileWidth + mMargin) + mSpacing;
        sub.append_attribute("y") = double(r) * (mTileHeight + mMargin) + mSpacing;
        sub.append_attribute("width") = mTileWidth;
        sub.append_attribute("height") = mTileHeight;
      }
  } else {
    platform::runtime::trace("tmx: tileset \"" + mName + "\" has " + std::to_string(count) +
                             " tiles; its atlas is left without regions");
  }
  mAtlas = std::make_shared<platform::display::TextureAtlas>(mTexture, root, mName);
}

bool TMXTileSheet::holds(int32_t gid) const {
  const int64_t first = static_cast<int64_t>(mStartId) + 1;
  const int64_t count = static_cast<int64_t>(mRows) * mColumns;
  return gid >= first && gid < first + count;
}

}  // namespace quorvel::utils::tmx
