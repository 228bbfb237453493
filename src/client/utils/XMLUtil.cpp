/*
 * Turns an XML element and its descendants into a LayoutNode tree. Each attribute is sorted by the
 * shape of its name first, and then by the type the property table reports. Raw texts kept in
 * extraData let a skin and its Scale9 grid find each other whichever comes first. The overload
 * without a table uses the shared one, so setPropertyTable must run before it.
 */
#include "client/utils/XMLUtil.h"

#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <stdexcept>

#include "client/utils/StringFomart.h"
#include "platform/runtime/Trace.h"

namespace quorvel::utils {
namespace {
// A function-local static is built on first use, so the table can be set even during another
// file's static initialisation.
std::shared_ptr<const LayoutPropertyTable>& defaultTable() {
  static std::shared_ptr<const LayoutPropertyTable> table;
  return table;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The leading numeric part of the text, NaN when there is none.
Value leadingNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
  size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    size_t j = i + 1, frac = 0;
    while (j < s.size() && isDigit(s[j])) ++j, ++frac;
    // The point is taken only with a digit on some side: "5." and ".5" count, a lone "." does not.
    if (digits + frac > 0) i = j, digits += frac;
  }
  if (digits == 0) return Value(std::numeric_limits<double>::quiet_NaN());
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < s.size() && isDigit(s[j])) ++j, ++expDigits;
    // An exponent without digits is left off, so "3em" reads as 3.
    if (expDigits > 0) i = j;
  }
  return StringFomart::parseNumber(s.substr(start, i - start));
}

void convert(const pugi::xml_node& element, const LayoutPropertyTable& props, LayoutNode& node,
             int depth) {
  node.nodename = element.name();
  for (pugi::xml_attribute attr : element.attributes()) {
    std::string name = attr.name();
    std::string text = attr.value();

    // Searching from index 1 requires something before "Scale9"; "skinScale9" has the base "skin".
    size_t scale9 = name.find("Scale9", 1);
    if (scale9 != std::string::npos) {
      std::string base = name;
      base.erase(scale9, 6);
      node.extraData[name] = text;
      // When the skin was read earlier, its function is rebuilt with the grid; otherwise the
      // DisplayObject branch picks the grid up later.
      if (auto skin = node.extraData.find(base); skin != node.extraData.end()) {
        node.func[base] = {LayoutSkinFunction::SkinImage, {Value(skin->second), Value(text)}};
      }
      continue;
    }
    if (name == "stateToSkinFunction" || name == "stateToIconFunction") {
      node.imm[name] = text;
      node.extraData[name] = text;
      continue;
    }
    // A leading underscore alone does not count, so "_x" goes on to the property lookup, while
    // "label_textFormat" files an entry under "label".
    if (name.find('_', 1) != std::string::npos) {
      size_t cut = name.find('_');
      if (name.find('_', cut + 1) != std::string::npos) continue;  // not exactly two parts
      std::string first = name.substr(0, cut), second = name.substr(cut + 1);
      node.extraData[name] = text;
      auto& entries = node.attrs2[first];
      if (second == "textFormat") {
        std::any format = props.textFormat(text);
        // Must be read before the format is moved into the entry.
        bool isFormat = format.has_value();
        entries.push_back({"textFormat", std::move(format)});
        if (isFormat) entries.push_back({"embedFonts", true});
      } else if (second == "nativeFilter") {
        entries.push_back({"nativeFilter", props.nativeFilter(text)});
      }
      continue;
    }
    std::optional<std::string> type = props.propertyType(name);
    // Names the table does not know are dropped without a trace.
    if (!type) continue;
    if (*type == "Number") {
      node.attrs[name] = leadingNumber(text);
    } else if (*type == "Boolean") {
      if (name == "isToggle" && (node.nodename == "Radio" || node.nodename == "Check")) continue;
      // Only the exact text "true" is true; "True" and "1" give false.
      node.attrs[name] = Value(text == "true");
    } else if (*type == "String") {
      node.attrs[name] = Value(text);
    } else if (*type == "Function") {
      // Just the text "null" is stored, as an empty value; other function texts are dropped.
      if (text == "null") node.attrs[name] = Value();
    } else if (*type == "DisplayObject") {
      Value grid;
      if (auto g = node.extraData.find(name + "Scale9"); g != node.extraData.end())
        grid = Value(g->second);
      LayoutSkinFunction fn = node.nodename == "ImageLoader" ? LayoutSkinFunction::SkinTexture
                                                             : LayoutSkinFunction::SkinImage;
      node.func[name] = {fn, {Value(text), grid}};
      node.extraData[name] = text;
    }
  }
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    // The root is depth 0, so 64 levels are kept. Breaking out gives one trace per parent cut
    // short, not one per child.
    if (depth + 1 >= XMLUtil::kMaxDepth) {
      platform::runtime::trace("XMLUtil: layout nested deeper than " +
                               std::to_string(XMLUtil::kMaxDepth) + " levels under <" +
                               node.nodename + ">; the rest is left out");
      break;
    }
    // The child is filled in place; the recursion appends only to the child's own list, so this
    // reference stays valid.
    node.children.emplace_back();
    convert(child, props, node.children.back(), depth + 1);
  }
}
}  // namespace

LayoutNode XMLUtil::xmlToObject(const pugi::xml_node& element, const LayoutPropertyTable& props) {
  LayoutNode node;
  convert(element, props, node, 0);
  return node;
}

LayoutNode XMLUtil::xmlToObject(const pugi::xml_node& element) {
  const auto& table = defaultTable();
  if (!table) throw std::logic_error("XMLUtil: no layout property table set");
  return xmlToObject(element, *table);
}

void XMLUtil::setPropertyTable(std::shared_ptr<const LayoutPropertyTable> props) {
  // Passing null unsets the table, and the overload without one throws again.
  defaultTable() = std::move(props);
}

}  // namespace quorvel::utils
