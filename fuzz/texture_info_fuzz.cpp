// The on-demand texture descriptors from a damaged or modified "textureinfo"
// file: the descriptors the manager keeps have a name, a url and usable
// numbers; anything else is traced and dropped.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "FuzzSupport.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/AssetsManager.h"

using quorvel::utils::AssetsLoader;
using quorvel::utils::AssetsManager;
using quorvel::utils::TextureInfo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto store = std::make_shared<AssetsLoader>();
  qvfuzz::loadAsFile(store->assets(), "textureinfo.xml", data, size);
  // The client's init: the document (or none) to the manager, then let go.
  AssetsManager manager;
  const pugi::xml_document* doc = store->getXML("textureinfo");
  manager.loadTextureInfos(doc);
  if (!doc) return 0;
  for (pugi::xml_node e : doc->document_element().children()) {
    const std::string name = e.attribute("name").as_string();
    const TextureInfo* info = manager.textureInfo(name);
    if (!info) continue;
    if (info->name != name || info->assetName.empty() || info->blendMode.empty()) std::abort();
    if (!std::isfinite(info->scale) || info->scale == 0) std::abort();
    if (!std::isfinite(info->offsetX) || !std::isfinite(info->offsetY)) std::abort();
    if (info->urls.empty()) std::abort();  // a descriptor names at least one file
    for (const auto& url : info->urls)
      if (url.empty() || url.find(';') != std::string::npos) std::abort();
  }
  store->removeXML("textureinfo");
  return 0;
}
