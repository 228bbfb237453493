#pragma once
// Text formats by name ("绿-24": green at 24 pixels). The theme fills the
// shared registry; layouts refer to the formats by these names.
#include <map>
#include <optional>
#include <string>

#include "platform/display/text/TextFormat.h"

namespace platform::display {

class TextFormatRegistry {
 public:
  // The registry of the running client; it starts with the sample entries.
  static TextFormatRegistry& shared();

  void set(const std::string& name, const TextFormat& format);
  // Nothing when no format of that name is registered.
  std::optional<TextFormat> find(const std::string& name) const;
  bool contains(const std::string& name) const { return mFormats.count(name) != 0; }
  size_t size() const { return mFormats.size(); }

  // A few formats of the usual colour-size naming, for tests and the samples.
  void addSampleEntries();

 private:
  std::map<std::string, TextFormat> mFormats;
};

}  // namespace platform::display
