#pragma once
// The descriptor of one on-demand texture name, read from the "textureinfo"
// document, with its count of holders and the callbacks waiting for a load
// in flight.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Texture.h"

namespace pugi {
class xml_node;
}

namespace quorvel::utils {

struct TextureInfo;

// What a texture load delivers: for a plain descriptor its texture (frames
// holds it alone); for an atlas descriptor the frames of the animation in
// name order (texture is the first of them). An atlas is there once it has
// loaded, even when none of its regions bears the descriptor's name (a
// sheet of pictures with names of their own).
struct LoadedTexture {
  std::shared_ptr<platform::display::Texture> texture;
  std::vector<std::shared_ptr<platform::display::Texture>> frames;
  bool atlasLoaded = false;
  explicit operator bool() const { return texture != nullptr || atlasLoaded; }
};

using TextureCallback = std::function<void(const LoadedTexture&, const TextureInfo&)>;

struct TextureInfo {
  std::string name;
  bool atlas = false;
  std::string assetName;
  std::vector<std::string> urls;
  std::string blendMode = "auto";
  double scale = 1;
  int loading = 2;
  int ref = 0;
  double offsetX = 0, offsetY = 0;
  // Not empty exactly while a load of this name is in flight; an empty entry
  // is the placeholder of a list load and still becomes one count.
  std::vector<TextureCallback> loadedCallbackFuncs;

  // Reads one descriptor element; false (and nothing read) without a name or
  // a url (a url text of separators alone names none).
  static bool fromXml(const pugi::xml_node& element, TextureInfo& out);
};

}  // namespace quorvel::utils
