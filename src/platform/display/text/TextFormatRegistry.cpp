/*
 * Keeps text formats in a map by name, with one registry shared through the process. set
 * overwrites a format of the same name, and find hands out a copy, so a later set does not change
 * a format already taken.
 */
#include "platform/display/text/TextFormatRegistry.h"

namespace platform::display {

TextFormatRegistry& TextFormatRegistry::shared() {
  // Filled inside the initialiser, so the first caller already finds the sample entries; a later
  // set under the same name replaces a sample.
  static TextFormatRegistry registry = [] {
    TextFormatRegistry r;
    r.addSampleEntries();
    return r;
  }();
  return registry;
}

void TextFormatRegistry::set(const std::string& name, const TextFormat& format) {
  mFormats[name] = format;
}

std::optional<TextFormat> TextFormatRegistry::find(const std::string& name) const {
  auto it = mFormats.find(name);
  if (it == mFormats.end()) return std::nullopt;
  return it->second;
}

void TextFormatRegistry::addSampleEntries() {
  struct Sample {
    const char* name;
    uint32_t color;
    int size;
    bool bold;
  };
  static constexpr Sample kSamples[] = {
      {"绿-24", 0x00ff00, 24, false}, {"白-20", 0xffffff, 20, false},
      {"黄-22", 0xffff00, 22, false}, {"红-18", 0xff0000, 18, false},
      {"灰-16", 0x999999, 16, false}, {"白粗-24", 0xffffff, 24, true},
  };
  for (const auto& s : kSamples) {
    TextFormat f;
    f.color = s.color;
    f.size = s.size;
    f.bold = s.bold;
    set(s.name, f);
  }
}

}  // namespace platform::display
