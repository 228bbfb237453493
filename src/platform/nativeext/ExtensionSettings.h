#pragma once
// The native extension's own settings file ("tksdk.properties"): lines of
// key=value, "#" comment lines, blank lines. Nothing of it is packaged; a
// deployment may give one. Unknown keys are kept too. Values (a private key
// among them) are never traced.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::nativeext {

class ExtensionSettings {
 public:
  // The keys the native part reads, in file order.
  static const std::vector<std::string>& knownKeys();

  static ExtensionSettings parse(std::string_view text);
  // An absent or unreadable file gives no settings (and one trace line when
  // a path was given but cannot be read).
  static ExtensionSettings load(const std::string& path);

  std::optional<std::string> get(const std::string& key) const;
  size_t size() const { return mValues.size(); }

 private:
  std::map<std::string, std::string> mValues;
};

}  // namespace platform::nativeext
