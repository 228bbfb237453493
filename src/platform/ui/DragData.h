#pragma once
// What a drag carries: values by format name ("hero", "item id"), so a drop
// target can take a drag whose formats it knows and refuse the others.
#include <any>
#include <map>
#include <string>
#include <string_view>

namespace platform::ui {

class DragData {
 public:
  void setData(std::string format, std::any value) {
    mFormats[std::move(format)] = std::move(value);
  }
  bool hasFormat(std::string_view format) const { return mFormats.find(format) != mFormats.end(); }
  // The value offered in the format, or null.
  const std::any* getData(std::string_view format) const {
    auto it = mFormats.find(format);
    return it == mFormats.end() ? nullptr : &it->second;
  }
  template <typename T>
  const T* getDataAs(std::string_view format) const {
    const std::any* v = getData(format);
    return v ? std::any_cast<T>(v) : nullptr;
  }

 private:
  std::map<std::string, std::any, std::less<>> mFormats;
};

}  // namespace platform::ui
