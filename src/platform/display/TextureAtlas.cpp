/*
 * Turns a parsed atlas description into a sorted map from names to textures that share one source.
 * The constructor does the checking and fills mRegions; the queries just read it. Sorting makes
 * names with a common prefix neighbours, so prefix queries start at lower_bound and stop at the
 * first mismatch.
 */
#include "platform/display/TextureAtlas.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstring>

#include "platform/runtime/Trace.h"

namespace platform::display {

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const pugi::xml_node& description,
                           const std::string& atlasName)
    : mTexture(std::move(texture)) {
  // Without a picture the atlas stays empty and lookups find nothing.
  if (!mTexture) return;
  const double w = mTexture->region().width, h = mTexture->region().height;
  for (pugi::xml_node sub : description.children("SubTexture")) {
    std::string name = sub.attribute("name").as_string();
    // Missing attributes read as 0, so a region without a width or height fails the size test
    // below, while one without x or y starts at the picture's edge.
    Rect r{sub.attribute("x").as_double(), sub.attribute("y").as_double(),
           sub.attribute("width").as_double(), sub.attribute("height").as_double()};
    // Written as "inside" tests so that a NaN, which fails every comparison, is dropped too.
    bool inside =
        r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.right() <= w && r.bottom() <= h;
    if (name.empty() || !inside) {
      runtime::trace("atlas " + atlasName + ": region \"" + name +
                     "\" dropped (outside the picture)");
      continue;
    }
    std::optional<Rect> frame;
    // Both sizes are needed, but missing offsets read as 0. An unusable frame is ignored and the
    // region is kept, drawn as if untrimmed.
    if (sub.attribute("frameWidth") && sub.attribute("frameHeight")) {
      Rect f{sub.attribute("frameX").as_double(), sub.attribute("frameY").as_double(),
             sub.attribute("frameWidth").as_double(), sub.attribute("frameHeight").as_double()};
      bool finite = std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.width) &&
                    std::isfinite(f.height);
      if (finite && f.width > 0 && f.height > 0) frame = f;
    }
    // A repeated name replaces the earlier region.
    mRegions[name] = Texture::subTexture(mTexture, r, frame);
  }
}

bool TextureAtlas::isAtlasDescription(const pugi::xml_node& root) {
  return std::strcmp(root.name(), "TextureAtlas") == 0;
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
  auto it = mRegions.find(name);
  return it == mRegions.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
  std::vector<std::string> names;
  // With names run, walk1, walk2 and win, the prefix walk starts at walk1 and breaks at win. An
  // empty prefix matches every name.
  for (auto it = mRegions.lower_bound(prefix); it != mRegions.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    names.push_back(it->first);
  }
  return names;
}

void TextureAtlas::forEachRegion(
    const std::string& prefix,
    const std::function<void(const std::string&, const std::shared_ptr<Texture>&)>& fn) const {
  for (auto it = mRegions.lower_bound(prefix); it != mRegions.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    fn(it->first, it->second);
  }
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
  std::vector<std::shared_ptr<Texture>> out;
  for (auto& n : getNames(prefix)) out.push_back(mRegions.at(n));
  return out;
}

}  // namespace platform::display
