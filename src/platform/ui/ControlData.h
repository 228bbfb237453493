#pragma once
// What a control carries besides its display: a map of extra data by key,
// filled from its layout. The layout name is the display object's own
// `name`, which findChild looks up; it is not repeated here, so a control
// that is both a display object and a ControlData has one name.
#include <any>
#include <map>
#include <string>
#include <string_view>

namespace platform::ui {

class ControlData {
 public:
  std::map<std::string, std::any, std::less<>> extraData;

  // The value under the key as T, or null when it is missing or another type.
  template <typename T>
  const T* extra(std::string_view key) const {
    auto it = extraData.find(key);
    return it == extraData.end() ? nullptr : std::any_cast<T>(&it->second);
  }
};

}  // namespace platform::ui
