#pragma once
// The player-visible texts by key, read once from the XML asset "texts":
// every child element of the root carries "key" and "value"; "/r" in a value
// is a line break; a later key replaces an earlier one.
#include <string>
#include <string_view>
#include <unordered_map>

#include "client/utils/TableAssetSource.h"

namespace pugi {
class xml_document;
}

namespace quorvel::utils {

class TextTable {
 public:
  static constexpr const char* ERR_TEXT_KEY = "ERR_TEXT_KEY";

  // Reads the named XML asset, then removes it from the store. Throws when
  // the store has no such document.
  TextTable(const std::string& assetName, TableAssetSource& store);
  explicit TextTable(const pugi::xml_document& document);

  // The text of the key; "ERR_TEXT_KEY" when it is missing or empty.
  const std::string& getText(std::string_view key) const;
  size_t size() const { return mTexts.size(); }

 private:
  void read(const pugi::xml_document& document);

  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> mTexts;
};

}  // namespace quorvel::utils
