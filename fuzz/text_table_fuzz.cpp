// The player-visible texts from a damaged or modified "texts" file: the text
// table must never crash or hang; a file that is no XML is one trace line
// from the store and then a missing asset, which the table reports by its
// one documented exception.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/TextTable.h"

using quorvel::utils::AssetsLoader;
using quorvel::utils::TextTable;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto store = std::make_shared<AssetsLoader>();
  qvfuzz::loadAsFile(store->assets(), "texts.xml", data, size);
  const pugi::xml_document* doc = store->getXML("texts");
  if (!doc) {
    try {
      TextTable missing("texts", *store);
    } catch (const std::runtime_error&) {
      return 0;
    }
    std::abort();  // no document, yet a table
  }
  // The keys the document names, to look up afterwards (it goes with the read).
  std::vector<std::string> keys;
  for (pugi::xml_node e : doc->document_element().children())
    if (e.attribute("key") && keys.size() < 64) keys.emplace_back(e.attribute("key").value());
  TextTable texts("texts", *store);
  if (store->getXML("texts")) std::abort();  // read once, then let go
  if (texts.size() > keys.size() && keys.size() < 64) std::abort();
  for (const auto& key : keys)
    if (texts.getText(key).empty()) std::abort();  // at worst the error key's text
  (void)texts.getText("Get");
  return 0;
}
