/*
 * Loads a tile map from XML and shows the tiles around a view. Loading reads the sizes, tilesets
 * and packed layer texts, prepares the tile sheets one after another, then decodes the layers and
 * dispatches the complete event. After that, updateLayers rebuilds what is shown for each view,
 * moving images between mShown and the per-gid pools in mPools instead of making them anew.
 * mLayers and mShown share one index, and mSizeOk guards all work that relies on the map's
 * dimensions.
 */
#include "client/utils/tmx/TMXTileMap.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "client/utils/AssetsLoader.h"
#include "client/utils/pool/ObjectPool.h"
#include "client/utils/tmx/Base64.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/MovieClip.h"
#include "platform/runtime/Trace.h"

namespace quorvel::utils::tmx {
namespace {

using platform::runtime::trace;

// Base64::decode stops at the first white space, so the line break and indent usual before layer
// data in XML would otherwise yield no bytes.
std::string trimmed(std::string_view s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(ws);
  return std::string(s.substr(b, e - b + 1));
}

// Inflates zlib (or gzip) data up to limit bytes; false when it is no such data.
bool inflateBounded(const std::string& in, size_t limit, std::string& out) {
  out.clear();
  z_stream zs{};
  // 15 is the largest window, and adding 32 makes zlib detect a zlib or gzip header by itself.
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  // The buffer starts at 64 KiB or the limit, whichever is less, and doubles when full: a limit of
  // 200000 gives 65536, 131072, then 200000.
  out.resize(std::min<size_t>(limit, 1 << 16));
  int rc = Z_OK;
  while (true) {
    if (zs.total_out == out.size()) {
      if (out.size() >= limit) break;  // enough: the rest is not read
      out.resize(std::min(limit, out.size() * 2));
    }
    // Set anew on each pass, because resize may have moved the buffer.
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + zs.total_out);
    zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) break;
    if (rc != Z_OK) break;
    if (zs.avail_in == 0 && zs.avail_out != 0) break;  // truncated input
  }
  const size_t produced = zs.total_out;
  inflateEnd(&zs);
  out.resize(produced);
  // Input that ends early also counts as success here; decodeLayer finds it by the number of bytes
  // produced.
  return rc == Z_STREAM_END || rc == Z_OK || rc == Z_BUF_ERROR;
}

}  // namespace

TMXTileMap::~TMXTileMap() = default;

// Multiplied in 64 bits and capped: 100000 tiles of 100000 pixels give 4294967295 rather than a
// wrapped value.
unsigned TMXTileMap::realWidth() const {
  return static_cast<unsigned>(std::min<uint64_t>(uint64_t(mMapWidth) * mTileWidth, UINT_MAX));
}

unsigned TMXTileMap::realHeight() const {
  return static_cast<unsigned>(std::min<uint64_t>(uint64_t(mMapHeight) * mTileHeight, UINT_MAX));
}

// Reads little-endian 32-bit words whatever the machine's byte order: bytes 1, 2, 0, 0 give 513.
// One to three bytes left at the end are dropped.
std::vector<int32_t> TMXTileMap::gidsFromBytes(const std::string& bytes) {
  std::vector<int32_t> gids(bytes.size() / 4);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < gids.size(); ++i, p += 4) {
    uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    gids[i] = static_cast<int32_t>(v);
  }
  return gids;
}

void TMXTileMap::loadFromAssets(const AssetsLoader& assets, const pugi::xml_document* map) {
  const AssetsLoader* store = &assets;
  // The lookup is kept for the whole load, which may outlast the loader. The weak pointer tells
  // whether the raw one may still be used, and a loader that is gone gives null.
  std::weak_ptr<const platform::display::DisplayObject> alive = assets.weak_from_this();
  loadFromAssets(
      [store, alive](const std::string& name) -> std::shared_ptr<platform::display::Texture> {
        if (alive.expired()) return nullptr;
        return store->getTexture(name);
      },
      map);
}

void TMXTileMap::loadFromAssets(TextureLookup store, const pugi::xml_document* map) {
  // A map loads once; calls during or after a load are ignored. A document without a root returns
  // before mLoading is set, so a later call can still load.
  if (!map || mLoading || mReady) return;
  pugi::xml_node root = map->document_element();
  if (!root) return;
  mLoading = true;
  mStore = std::move(store);
  mMapWidth = root.attribute("width").as_uint();
  mMapHeight = root.attribute("height").as_uint();
  mTileWidth = root.attribute("tilewidth").as_uint();
  mTileHeight = root.attribute("tileheight").as_uint();
  // Widened first, since 65536 by 65536 would wrap to 0 in 32 bits and slip past the limit.
  const uint64_t cells = uint64_t(mMapWidth) * mMapHeight;
  // A bad size does not stop the load: the sheets are still prepared and the complete event still
  // comes, but no layer is made and updateLayers returns at once.
  mSizeOk = mTileWidth > 0 && mTileHeight > 0 && cells > 0 && cells <= MaxCells;
  if (!mSizeOk)
    trace("tmx: bad map size " + std::to_string(mMapWidth) + " x " + std::to_string(mMapHeight) +
          " tiles of " + std::to_string(mTileWidth) + " x " + std::to_string(mTileHeight) +
          "; no layers are shown");
  for (pugi::xml_node node : root.children()) {
    if (std::strcmp(node.name(), "tileset") == 0) {
      TilesetInfo t;
      t.name = node.attribute("name").as_string();
      t.source = node.child("image").attribute("source").as_string();
      t.tileWidth = node.attribute("tilewidth").as_uint();
      t.tileHeight = node.attribute("tileheight").as_uint();
      t.spacing = node.attribute("spacing").as_uint();
      t.margin = node.attribute("margin").as_uint();
      t.firstGid = node.attribute("firstgid").as_llong(1);
      // Keeps firstGid - 1, passed to the sheet later, within int32_t even at the lower end.
      t.firstGid = std::clamp<int64_t>(t.firstGid, INT32_MIN + 1LL, INT32_MAX);
      mTilesetInfos.push_back(std::move(t));
    } else if (std::strcmp(node.name(), "layer") == 0) {
      mLayerTexts.push_back(node.child("data").text().as_string());
    }
  }
  mNumTilesets = mTilesetInfos.size();
  mNumLayers = mLayerTexts.size();
  if (mNumTilesets == 0) trace("tmx: the map has no tileset; nothing is drawn");
  prepareTileset(0);
}

// Each sheet's complete event calls this again with the next index, and the index past the last
// one leads to decoding. The map must be owned by a shared_ptr, as shared_from_this needs it; the
// callbacks hold it weakly so that a pending load does not keep it alive.
void TMXTileMap::prepareTileset(size_t index) {
  mTilesetIndex = index;
  std::weak_ptr<TMXTileMap> weak = std::static_pointer_cast<TMXTileMap>(shared_from_this());
  if (index >= mTilesetInfos.size()) {
    auto finish = [weak] {
      auto self = weak.lock();
      if (!self || self->disposed()) return;
      self->decodeLayers();
    };
    // Even without tilesets, "complete" comes on a later frame, never within the call.
    if (index == 0) {
      if (auto* fw = platform::display::DisplayFramework::current()) {
        fw->scheduler().delayCall(0.001, finish).detach();
        return;
      }
    }
    // Reached after the last sheet, or without any tileset when no framework is current to delay
    // the call.
    finish();
    return;
  }
  const TilesetInfo& t = mTilesetInfos[index];
  auto sheet = std::make_shared<TMXTileSheet>();
  mTilesheets.push_back(sheet);
  // The listener is added before loading starts, so a sheet that completes within loadTileSheet is
  // not missed.
  sheet
      ->addEventListener(platform::display::EVENT_COMPLETE,
                         [weak, index](auto&) {
                           auto self = weak.lock();
                           if (self && !self->disposed()) self->prepareTileset(index + 1);
                         })
      .detach();  // the sheet is the map's own
  sheet->loadTileSheet(mStore, t.name, t.source, t.tileWidth, t.tileHeight, t.spacing, t.margin,
                       static_cast<int32_t>(t.firstGid - 1));
}

bool TMXTileMap::decodeLayer(const std::string& text, size_t index,
                             std::vector<int32_t>& gids) const {
  // Each cell takes four bytes, so a 10 by 10 map needs 400; a layer with 396 is reported as 99 of
  // 100 cells and left out whole. Data beyond the 400 bytes is not unpacked.
  const size_t cells = size_t(mMapWidth) * mMapHeight;
  std::string packed = Base64::decode(trimmed(text));
  std::string bytes;
  if (!inflateBounded(packed, cells * 4, bytes)) {
    trace("tmx: layer " + std::to_string(index) + " is no zlib data; left out");
    return false;
  }
  if (bytes.size() < cells * 4) {
    trace("tmx: layer " + std::to_string(index) + " holds " + std::to_string(bytes.size() / 4) +
          " of " + std::to_string(cells) + " cells; left out");
    return false;
  }
  gids = gidsFromBytes(bytes);
  gids.resize(cells);
  return true;
}

void TMXTileMap::decodeLayers() {
  if (mSizeOk) {
    for (size_t i = 0; i < mLayerTexts.size(); ++i) {
      std::vector<int32_t> gids;
      // A layer left out takes no index, so those after it move down and mLayers may be shorter
      // than mNumLayers.
      if (!decodeLayer(mLayerTexts[i], i, gids)) continue;
      auto layer = std::make_shared<TMXLayer>(std::move(gids));
      mLayers.push_back(layer);
      addChild(layer);
    }
  }
  mLayerTexts.clear();
  // One empty list per decoded layer; place and updateLayers index mShown by layer without a
  // check.
  mShown.assign(mLayers.size(), {});
  mLoading = false;
  // Set before the event is dispatched, so a listener may call updateLayers straight away.
  mReady = true;
  // A map of a single cell is shown here without waiting for a view.
  if (mMapWidth == 1 && mMapHeight == 1) {
    for (size_t i = 0; i < mLayers.size(); ++i) {
      if (mLayers[i]->getData()[0] != 0) place(i, 0, mLayers[i]->getData()[0]);
      mLayers[i]->drawLayer();
    }
  }
  dispatchEventWith(platform::display::EVENT_COMPLETE);
}

const TMXTileSheet* TMXTileMap::sheetOf(int32_t gid) {
  if (auto it = mSheetOfGid.find(gid); it != mSheetOfGid.end()) return it->second;
  const TMXTileSheet* found = nullptr;
  // Searched from the last tileset to the first, so where two hold the same gid the later one
  // wins. A gid that none holds falls back to the first sheet, and the answer is cached either
  // way.
  for (auto it = mTilesheets.rbegin(); it != mTilesheets.rend(); ++it)
    if ((*it)->holds(gid)) {
      found = it->get();
      break;
    }
  if (!found && !mTilesheets.empty()) found = mTilesheets.front().get();
  mSheetOfGid[gid] = found;
  return found;
}

std::shared_ptr<platform::display::Image> TMXTileMap::tileImage(int32_t gid) {
  // Images are pooled by gid, so a reused one already carries the right texture and needs only a
  // new position.
  auto& pool = mPools[gid];
  if (!pool.empty()) {
    auto image = std::move(pool.back());
    pool.pop_back();
    return image;
  }
  const TMXTileSheet* sheet = sheetOf(gid);
  // Without a texture there is no image, and place leaves that cell blank.
  if (!sheet || !sheet->sheet()) return nullptr;
  const auto& texture = sheet->sheet();
  // Neighbouring tiles share their edges exactly; the renderer puts shared
  // edges on the same pixel, so no seam opens between them.
  auto image = pool::ObjectPool::createImage(texture);
  ++mImagesMade;
  return image;
}

void TMXTileMap::place(size_t layer, uint32_t cell, int32_t gid) {
  auto image = tileImage(gid);
  if (!image) return;
  // Cells are numbered row by row: on a map 10 wide with 32 pixel tiles, cell 23 is column 3, row
  // 2, placed at 96, 64.
  image->x = double(cell % mMapWidth) * mTileWidth;
  image->y = double(cell / mMapWidth) * mTileHeight;
  mLayers[layer]->getHolder()->addChild(image);
  // The gid is stored with the image so that updateLayers can return it to the matching pool.
  mShown[layer].push_back({cell, gid, std::move(image)});
}

void TMXTileMap::updateLayers(const platform::display::Rect& vp) {
  if (!mReady || !mSizeOk) return;
  // NaN or infinite bounds would get through to the casts to int below, where the result is
  // undefined.
  if (!std::isfinite(vp.x) || !std::isfinite(vp.y) || !std::isfinite(vp.width) ||
      !std::isfinite(vp.height))
    return;
  // Gives a half-open range with a spare tile before the view. From 100 to 420 with tiles of 32, b
  // is floor(2.125) = 2 and e is floor(14.125) = 14, so tiles 2 to 13 are shown. Clamping e to at
  // least b makes a view off the map an empty range, never a negative one.
  auto range = [](double start, double end, unsigned tile, unsigned count, int& b, int& e) {
    double first = std::floor(std::max(0.0, start / tile - 1));
    double last = std::floor(end / tile + 1);
    b = static_cast<int>(std::min<double>(first, count));
    e = static_cast<int>(std::clamp<double>(last, b, count));
  };
  int cb, ce, rb, re;
  range(vp.x, vp.x + vp.width, mTileWidth, mMapWidth, cb, ce);
  range(vp.y, vp.y + vp.height, mTileHeight, mMapHeight, rb, re);
  // Counts empty cells too and covers all layers, so it is an upper bound on the images needed.
  const uint64_t tiles = uint64_t(ce - cb) * uint64_t(re - rb) * mLayers.size();
  const bool tooLarge = tiles > MaxShownTiles;
  if (tooLarge) {
    if (!mViewTooLargeTraced)
      trace("tmx: a view of " + std::to_string(tiles) + " tiles is more than " +
            std::to_string(MaxShownTiles) + "; the map shows nothing there");
    mViewTooLargeTraced = true;
    // An empty range still runs the loop below, which clears the tiles of the previous view.
    ce = cb;
    re = rb;
  }
  for (size_t i = 0; i < mLayers.size(); ++i) {
    auto& shown = mShown[i];
    const auto& holder = mLayers[i]->getHolder();
    // All images go back to their pools before any tile is placed, so tiles that stay in view
    // reuse them within the same pass.
    for (auto& s : shown) mPools[s.gid].push_back(std::move(s.image));
    shown.clear();
    holder->removeChildren();
    const auto& data = mLayers[i]->getData();
    for (int r = rb; r < re; ++r)
      for (int c = cb; c < ce; ++c) {
        const uint32_t cell = uint32_t(r) * mMapWidth + uint32_t(c);
        if (data[cell] != 0) place(i, cell, data[cell]);
      }
    mLayers[i]->drawLayer();
  }
  mColBegin = cb;
  mColEnd = ce;
  mRowBegin = rb;
  mRowEnd = re;
}

// Counts placed images, so cells that are empty or have no texture are not included.
size_t TMXTileMap::tilesShown() const {
  size_t n = 0;
  for (const auto& s : mShown) n += s.size();
  return n;
}

}  // namespace quorvel::utils::tmx
