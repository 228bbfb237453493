#pragma once
// What the text and data tables need of the start-up asset store: an asset's
// raw bytes or XML document by name, and their removal once read. The
// start-up store implements it; tests use an in-memory one.
#include <string>

namespace pugi {
class xml_document;
}

namespace quorvel::utils {

class TableAssetSource {
 public:
  virtual ~TableAssetSource() = default;
  // The raw bytes of the asset, or null when the store has none; valid until
  // removed.
  virtual const std::string* getByteArray(const std::string& name) = 0;
  virtual void removeByteArray(const std::string& name) = 0;
  // The XML document of the asset, or null; valid until removed.
  virtual const pugi::xml_document* getXML(const std::string& name) = 0;
  virtual void removeXML(const std::string& name) = 0;
};

}  // namespace quorvel::utils
