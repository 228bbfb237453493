/*
 * Fills a key-to-text map from an XML document, converting line breaks on the way in, so a look-up
 * only returns a stored string.
 */
#include "client/utils/TextTable.h"

#include <pugixml.hpp>
#include <stdexcept>

#include "platform/runtime/Trace.h"

namespace quorvel::utils {
namespace {
const std::string kErrTextKey = TextTable::ERR_TEXT_KEY;

std::string withLineBreaks(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    // For example "a/rb" gives a, a newline, then b; a slash that ends the value is kept.
    if (value[i] == '/' && i + 1 < value.size() && value[i + 1] == 'r') {
      out += '\n';
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}
}  // namespace

TextTable::TextTable(const std::string& assetName, TableAssetSource& store) {
  const pugi::xml_document* document = store.getXML(assetName);
  if (!document) throw std::runtime_error("Can not find xml data: " + assetName);
  read(*document);
  // Removed only after read has copied the strings, since removal ends the document's validity.
  store.removeXML(assetName);
}

TextTable::TextTable(const pugi::xml_document& document) { read(document); }

void TextTable::read(const pugi::xml_document& document) {
  for (pugi::xml_node entry : document.document_element().children()) {
    if (entry.type() != pugi::node_element) continue;
    pugi::xml_attribute key = entry.attribute("key");
    if (!key) {
      platform::runtime::trace("TextTable: an element without \"key\" is skipped");
      continue;
    }
    // A missing "value" is stored as an empty text, which counts in size() but which getText
    // answers with the error text.
    mTexts[key.value()] = withLineBreaks(entry.attribute("value").value());
  }
}

const std::string& TextTable::getText(std::string_view key) const {
  auto it = mTexts.find(key);
  if (it == mTexts.end() || it->second.empty()) return kErrTextKey;
  return it->second;
}

}  // namespace quorvel::utils
