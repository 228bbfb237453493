#pragma once
// Converts a screen layout (XML) into the object tree that the layout builder
// takes. What the attributes mean (property names and types, named text
// formats, filters) is the builder's: it answers through LayoutPropertyTable.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/utils/Value.h"

namespace pugi {
class xml_node;
}

namespace quorvel::utils {

// The builder's deferred skin functions.
enum class LayoutSkinFunction { SkinImage, SkinTexture };

struct LayoutFunc {
  LayoutSkinFunction func = LayoutSkinFunction::SkinImage;
  // The skin's texture name and its nine-slice grid (empty when none).
  std::vector<Value> args;
};

struct LayoutEntry {
  std::string key;
  std::any value;
};

struct LayoutNode {
  std::string nodename;
  Value::Record attrs;
  std::map<std::string, std::string> extraData;
  std::vector<LayoutNode> children;
  std::map<std::string, std::vector<LayoutEntry>> attrs2;
  std::map<std::string, LayoutFunc> func;
  std::map<std::string, std::string> imm;
};

class LayoutPropertyTable {
 public:
  virtual ~LayoutPropertyTable() = default;
  // The type of a property ("Number", "Boolean", "String", "Function",
  // "DisplayObject", ...), or nothing for an unknown name.
  virtual std::optional<std::string> propertyType(std::string_view name) const = 0;
  // The named text format; an empty any when the name is none.
  virtual std::any textFormat(const std::string& name) const = 0;
  // The filter parsed from the text.
  virtual std::any nativeFilter(const std::string& text) const = 0;
};

class XMLUtil {
 public:
  // Layouts nest far less; deeper elements are traced and left out.
  static constexpr int kMaxDepth = 64;

  static LayoutNode xmlToObject(const pugi::xml_node& element, const LayoutPropertyTable& props);
  // With the table set by setPropertyTable; throws when none is set.
  static LayoutNode xmlToObject(const pugi::xml_node& element);
  static void setPropertyTable(std::shared_ptr<const LayoutPropertyTable> props);
};

}  // namespace quorvel::utils
