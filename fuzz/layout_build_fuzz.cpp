// Layout building on arbitrary XML: converting and building must never
// crash, whatever kinds, properties, grids, formats or filters it names.
#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "client/utils/LayoutGlue.h"
#include "client/utils/XMLUtil.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Trace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    platform::runtime::setTraceToStderr(false);
    // A few names resolve, so skins and nine-slice grids are exercised too.
    static auto texture = platform::display::Texture::fromSource(
        platform::display::TextureSource::solid(16, 16, 0xffffffff));
    quorvel::utils::LayoutGlue::installWithTheme(
        [](const std::string& name) { return name.size() < 4 ? texture : nullptr; });
    return true;
  }();
  (void)ready;
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size)) return 0;
  pugi::xml_node root = doc.document_element();
  if (!root) return 0;
  auto node = quorvel::utils::XMLUtil::xmlToObject(root);
  (void)quorvel::utils::LayoutGlue::textureNames(node);
  if (auto control = quorvel::utils::LayoutGlue::build(node, "Fuzz")) {
    (void)control->getBounds(nullptr);
    control->dispose();
  }
  return 0;
}
