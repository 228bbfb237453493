#pragma once
// The layout builder's property table: for each control kind, how to make
// it and what each of its properties is (its type for the layout conversion
// and how it is applied), its skins, its sub-objects and whether it takes
// state functions. The union of the names and types serves the conversion,
// which does not know the element a name belongs to.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutObject.h"

namespace platform::ui {

enum class PropType { Number, Boolean, String, Function, DisplayObject };
// "Number", "Boolean", "String", "Function", "DisplayObject".
const char* propTypeName(PropType type);

struct PropEntry {
  PropType type = PropType::String;
  // Number, Boolean, String, Function: the converted value.
  std::function<void(DisplayObject&, const LayoutValue&)> set;
  // DisplayObject: the skin made of the texture (Image kind of skin) ...
  std::function<void(DisplayObject&, DisplayObjectPtr)> setSkin;
  // ... or the texture itself (Texture kind), with its name.
  std::function<void(DisplayObject&, std::shared_ptr<display::Texture>, const std::string&)>
      setTexture;
};

// A sub-object's entry ("label" + "textFormat" -> a TextFormat).
using SubSetter =
    std::function<void(DisplayObject&, const std::string& key, const std::any& value)>;

struct ControlKind {
  std::string name;
  // The new object: a Control, or another container that carries ControlData
  // (scroll containers, lists); null when it cannot be made now (traced).
  std::function<std::shared_ptr<display::Container>()> make;
  // Where the element's children go (the container itself when unset).
  std::function<display::Container&(display::Container&)> childParent;
  std::map<std::string, PropEntry, std::less<>> props;
  std::map<std::string, SubSetter, std::less<>> subObjects;
  // Width and height together (0: not given), after the skins.
  std::function<void(DisplayObject&, double w, double h)> setSize;
  // Takes stateToSkinFunction and stateToIconFunction.
  std::function<void(DisplayObject&, const std::string& attribute, StateSkinFunction)>
      setStateFunction;
};

class LayoutProperties {
 public:
  // A kind of the same name is replaced. A property whose name another kind
  // has with another type is traced: the conversion keeps one type per name.
  void addKind(ControlKind kind);
  const ControlKind* kind(std::string_view name) const;
  // The type of the name in any kind; nothing for an unknown name.
  std::optional<PropType> propertyType(std::string_view name) const;
  size_t size() const { return mKinds.size(); }

 private:
  std::map<std::string, ControlKind, std::less<>> mKinds;
  std::map<std::string, PropType, std::less<>> mTypes;
};

// The kinds this library makes; each kind's registration is one line in it.
void registerStandardKinds(LayoutProperties& table);

}  // namespace platform::ui
