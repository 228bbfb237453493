/*
 * Fills two maps from a folder or from text and answers lookups with pointers into them, null for
 * a missing name. A pointer lasts until its entry is removed or, for a document, replaced.
 */
#include "client/utils/MemoryAssetSource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quorvel::testing {

void MemoryAssetSource::loadFolder(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::string stem = entry.path().stem().string();
    // Dot files are skipped: the stem of .gitkeep is its whole name, since a leading dot starts no
    // extension.
    if (stem.empty() || stem.front() == '.') continue;
    if (entry.path().extension() == ".xml") {
      putXML(stem, content.str());
    } else {
      putBytes(stem, content.str());
    }
  }
}

bool MemoryAssetSource::putXML(const std::string& name, const std::string& text) {
  auto doc = std::make_unique<pugi::xml_document>();
  // Parsing comes before the map is touched, so bad text leaves an earlier document in place.
  if (!doc->load_string(text.c_str())) return false;
  mXml[name] = std::move(doc);
  return true;
}

const std::string* MemoryAssetSource::getByteArray(const std::string& name) {
  auto it = mBytes.find(name);
  return it == mBytes.end() ? nullptr : &it->second;
}

const pugi::xml_document* MemoryAssetSource::getXML(const std::string& name) {
  auto it = mXml.find(name);
  return it == mXml.end() ? nullptr : it->second.get();
}

std::string sampleDataFolder() { return std::string(QV_SOURCE_DIR) + "/assets/data"; }

}  // namespace quorvel::testing
