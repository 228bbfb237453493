/*
 * Fills and reads two maps: the kinds by name, and one property type per name across all kinds.
 * Adding a kind merges its property types before the kind itself is stored. Types are only ever
 * added, so replacing a kind does not remove the names the old one brought in.
 */
#include "platform/ui/LayoutProperties.h"

#include "platform/runtime/Trace.h"

namespace platform::ui {

const char* propTypeName(PropType type) {
  switch (type) {
    case PropType::Number:
      return "Number";
    case PropType::Boolean:
      return "Boolean";
    case PropType::String:
      return "String";
    case PropType::Function:
      return "Function";
    case PropType::DisplayObject:
      return "DisplayObject";
  }
  return "String";
}

void LayoutProperties::addKind(ControlKind kind) {
  for (const auto& [name, entry] : kind.props) {
    auto [it, added] = mTypes.emplace(name, entry.type);
    if (!added && it->second != entry.type)
      runtime::trace("layout table: property \"" + name + "\" of " + kind.name + " is " +
                     propTypeName(entry.type) + " but " + propTypeName(it->second) +
                     " elsewhere; the conversion reads it as the latter");
  }
  // Copied first, because the move empties kind, its name included.
  std::string name = kind.name;
  mKinds[name] = std::move(kind);
}

// The pointer stays valid while other kinds are added, as map entries do not move.
const ControlKind* LayoutProperties::kind(std::string_view name) const {
  auto it = mKinds.find(name);
  return it == mKinds.end() ? nullptr : &it->second;
}

std::optional<PropType> LayoutProperties::propertyType(std::string_view name) const {
  auto it = mTypes.find(name);
  if (it == mTypes.end()) return std::nullopt;
  return it->second;
}

}  // namespace platform::ui
