// Screen layouts from a damaged or modified pack: the conversion the start-up
// store caches for the layout builder must never crash, hang or nest deeper
// than its bound, whatever the XML holds.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/XMLUtil.h"

using namespace quorvel::utils;

namespace {
// A builder's property table: the common properties of the controls, of each type.
struct Properties : LayoutPropertyTable {
  std::optional<std::string> propertyType(std::string_view name) const override {
    static const std::map<std::string, std::string, std::less<>> types = {
        {"x", "Number"},
        {"y", "Number"},
        {"width", "Number"},
        {"height", "Number"},
        {"alpha", "Number"},
        {"gap", "Number"},
        {"visible", "Boolean"},
        {"isEnabled", "Boolean"},
        {"isToggle", "Boolean"},
        {"isSelected", "Boolean"},
        {"text", "String"},
        {"label", "String"},
        {"name", "String"},
        {"labelFactory", "Function"},
        {"itemRendererFactory", "Function"},
        {"defaultSkin", "DisplayObject"},
        {"downSkin", "DisplayObject"},
        {"source", "DisplayObject"},
        {"data", "Object"},
    };
    auto it = types.find(name);
    if (it == types.end()) return std::nullopt;
    return it->second;
  }
  std::any textFormat(const std::string& name) const override {
    if (name == "绿-24" || name == "白-20") return name;
    return {};
  }
  std::any nativeFilter(const std::string& text) const override { return text; }
};

size_t depth(const LayoutNode& node) {
  size_t deepest = 0;
  for (const auto& child : node.children) deepest = std::max(deepest, depth(child));
  return deepest + 1;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool tableSet = [] {
    XMLUtil::setPropertyTable(std::make_shared<Properties>());
    return true;
  }();
  (void)tableSet;
  auto store = std::make_shared<AssetsLoader>();
  qvfuzz::loadAsFile(store->assets(), "layout.xml", data, size);
  if (!store->getXML("layout")) {
    // No document (no XML, or an atlas description): the documented throw.
    try {
      (void)store->getXMLObj("layout");
    } catch (const std::runtime_error&) {
      return 0;
    }
    std::abort();
  }
  const LayoutNode& tree = store->getXMLObj("layout");
  if (depth(tree) > static_cast<size_t>(XMLUtil::kMaxDepth)) std::abort();
  if (store->getXML("layout")) std::abort();  // converted once, then let go
  if (&store->getXMLObj("layout") != &tree) std::abort();
  return 0;
}
