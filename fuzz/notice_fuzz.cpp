// The notice reader and its decision on arbitrary documents: never crashes,
// a notice opened every time is always due, and a version that can be kept
// is not due again once it is the one kept (one that cannot be kept is due
// at every start).
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

#include "client/controller/NoticeDocument.h"

using quorvel::controller::NoticeDocument;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size)) return 0;
  auto notice = NoticeDocument::read(doc.document_element(), "com.quorvel.client");
  const std::string stored = doc.document_element().attribute("stored").as_string();
  const bool due = NoticeDocument::isDue(stored, notice);
  if (notice.openType == "every" && !due) std::abort();
  if (NoticeDocument::storable(notice.version) && NoticeDocument::isDue(notice.version, notice) &&
      notice.openType != "every")
    std::abort();
  return 0;
}
