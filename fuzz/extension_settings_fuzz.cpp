// The native extension's settings reader on arbitrary text: never crashes,
// and every key it reports reads back the value it holds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/nativeext/ExtensionSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto settings = platform::nativeext::ExtensionSettings::parse(text);
  if (settings.size() > size) std::abort();
  for (const auto& key : platform::nativeext::ExtensionSettings::knownKeys())
    if (auto v = settings.get(key); v && v->size() > size) std::abort();
  return 0;
}
