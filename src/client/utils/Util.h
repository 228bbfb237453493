#pragma once
// Helpers for lists and dictionaries.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "client/utils/Value.h"

namespace quorvel::utils {

class Util {
 public:
  // Removes in place, from the last element to the first, every element for
  // which the test answers true; the others keep their order. Returns the list.
  template <typename T, typename Test>
  static std::vector<T>& removeArrayElement(std::vector<T>& list, Test&& test) {
    for (size_t i = list.size(); i-- > 0;) {
      if (test(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return list;
  }

  // Removes in place every element equal to the value (shared objects: the
  // same object).
  template <typename T, typename U>
  static void removeArraySpecElement(std::vector<T>& list, const U& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
  }

  // True when the dictionary holds no value other than null.
  template <typename Map>
  static bool isEmptyDictionary(const Map& dictionary) {
    for (const auto& [key, value] : dictionary) {
      if (!isNullEntry(value)) return false;
    }
    return true;
  }

  // Nothing to do: native memory is released by its owners.
  static void clearmemory();

 private:
  static bool isNullEntry(const Value& v) { return v.isNull(); }
  template <typename P>
  static bool isNullEntry(const std::shared_ptr<P>& p) {
    return p == nullptr;
  }
  template <typename P>
  static bool isNullEntry(P* p) {
    return p == nullptr;
  }
  template <typename Other>
  static bool isNullEntry(const Other&) {
    return false;
  }
};

}  // namespace quorvel::utils
