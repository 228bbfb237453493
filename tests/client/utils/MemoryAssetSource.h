#pragma once
// An in-memory start-up store for the table tests: assets by file stem, XML
// files parsed as documents, everything else kept as raw bytes.
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "client/utils/TableAssetSource.h"

namespace quorvel::testing {

class MemoryAssetSource : public utils::TableAssetSource {
 public:
  // Loads every file of the folder.
  void loadFolder(const std::string& folder);
  void putBytes(const std::string& name, std::string bytes) { mBytes[name] = std::move(bytes); }
  bool putXML(const std::string& name, const std::string& text);

  const std::string* getByteArray(const std::string& name) override;
  void removeByteArray(const std::string& name) override { mBytes.erase(name); }
  const pugi::xml_document* getXML(const std::string& name) override;
  void removeXML(const std::string& name) override { mXml.erase(name); }

  bool hasBytes(const std::string& name) const { return mBytes.count(name) > 0; }
  bool hasXML(const std::string& name) const { return mXml.count(name) > 0; }

 private:
  std::map<std::string, std::string> mBytes;
  std::map<std::string, std::unique_ptr<pugi::xml_document>> mXml;
};

// The sample asset pack's data folder.
std::string sampleDataFolder();

}  // namespace quorvel::testing
