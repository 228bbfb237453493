#pragma once
// A converted layout element, as the layout builder reads it: the control
// kind, typed properties, the texts kept for later use, sub-object entries
// ("label" -> textFormat ...), deferred skins and the names of the state
// functions. The client's layout conversion fills it (see LAYOUTS.md).
#include <any>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::ui {

// Null (a Function property set to "null"), Boolean, Number or String.
using LayoutValue = std::variant<std::monostate, bool, double, std::string>;

struct LayoutSkin {
  // Image: a display object of the texture (nine-slice with a grid);
  // Texture: the texture itself (ImageLoader sources).
  enum class Kind { Image, Texture } kind = Kind::Image;
  std::string texture;
  std::string grid;  // "x,y,w,h" or empty
};

struct LayoutObject {
  std::string kind;
  std::map<std::string, LayoutValue> props;
  std::map<std::string, std::string> extraData;
  std::map<std::string, std::vector<std::pair<std::string, std::any>>> sub;
  std::map<std::string, LayoutSkin> skins;
  std::map<std::string, std::string> functions;  // stateToSkinFunction, stateToIconFunction
  std::vector<LayoutObject> children;
};

}  // namespace platform::ui
