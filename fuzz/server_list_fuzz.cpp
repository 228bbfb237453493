// The server list reader on arbitrary documents: never crashes, the current
// entry is one of the entries, and a version compares equal to itself.
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

#include "client/controller/ServerListDocument.h"

using quorvel::controller::ServerListDocument;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size)) return 0;
  const pugi::xml_node root = doc.document_element();
  const std::string last = root.attribute("last").as_string();
  auto list =
      ServerListDocument::read(root, "1.0.35", last.empty() ? std::nullopt : std::optional(last));
  if (list.current < -1 || list.current >= static_cast<int>(list.entries.size())) std::abort();
  for (const pugi::xml_node& child : root.children()) {
    const std::string v = child.attribute("versionLtd").as_string();
    if (!ServerListDocument::versionLtd(v, v)) std::abort();
  }
  return 0;
}
