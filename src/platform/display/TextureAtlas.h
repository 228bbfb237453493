#pragma once
// Named regions of one picture, read from an atlas description:
//   <TextureAtlas imagePath="x.png">
//     <SubTexture name="a" x="0" y="0" width="10" height="10"
//                 frameX="-2" frameY="-1" frameWidth="14" frameHeight="12"/>
//   </TextureAtlas>
// A trimmed region carries its untrimmed frame, so it draws at the size and
// offset of the original picture.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Texture.h"

namespace pugi {
class xml_node;
}

namespace platform::display {

class TextureAtlas {
 public:
  // Regions outside the picture or without a name are traced and left out.
  TextureAtlas(std::shared_ptr<Texture> texture, const pugi::xml_node& description,
               const std::string& atlasName = "");

  const std::shared_ptr<Texture>& texture() const { return mTexture; }
  // Null when there is no region of that name.
  std::shared_ptr<Texture> getTexture(const std::string& name) const;
  // The regions whose names begin with prefix, in name order.
  std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
  // Each region whose name starts with the prefix, in name order.
  void forEachRegion(
      const std::string& prefix,
      const std::function<void(const std::string&, const std::shared_ptr<Texture>&)>& fn) const;
  std::vector<std::string> getNames(const std::string& prefix = "") const;
  size_t size() const { return mRegions.size(); }

  // Whether the element describes an atlas (its name is "TextureAtlas").
  static bool isAtlasDescription(const pugi::xml_node& root);

 private:
  std::shared_ptr<Texture> mTexture;
  std::map<std::string, std::shared_ptr<Texture>> mRegions;  // name order
};

}  // namespace platform::display
