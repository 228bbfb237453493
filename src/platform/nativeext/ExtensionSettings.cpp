/*
 * Reads key=value lines into a map. load fetches the whole file and hands it to parse, which skips
 * what it cannot use without reporting an error; get then looks up single values.
 */
#include "platform/nativeext/ExtensionSettings.h"

#include <fstream>
#include <iterator>

#include "platform/runtime/Trace.h"

namespace platform::nativeext {
namespace {
std::string_view trim(std::string_view s) {
  // Taking off the CR lets files with CR LF line ends be read like the others.
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}
}  // namespace

const std::vector<std::string>& ExtensionSettings::knownKeys() {
  static const std::vector<std::string> keys = {"serverURL",  "company", "game",
                                                "gameServer", "pubKey",  "priKey",
                                                "updateURL",  "verJson", "updateApkSaveName"};
  return keys;
}

ExtensionSettings ExtensionSettings::parse(std::string_view text) {
  ExtensionSettings out;
  size_t from = 0;
  // from may equal the size, after a final line break or for an empty text; that gives one empty
  // line and then the loop ends.
  while (from <= text.size()) {
    size_t lf = text.find('\n', from);
    std::string_view line =
        trim(text.substr(from, lf == std::string_view::npos ? text.npos : lf - from));
    // Tested after trimming, so an indented "#" starts a comment too, while a "#" further on
    // belongs to the line.
    if (!line.empty() && line.front() != '#') {
      // The first "=" splits the line, so a value may hold more of them: "a=b=c" gives "b=c" for
      // "a".
      size_t eq = line.find('=');
      if (eq != std::string_view::npos) {
        std::string_view key = trim(line.substr(0, eq));
        // The last line with a key wins. An empty value is stored, so get can tell it from a
        // missing key.
        if (!key.empty()) out.mValues[std::string(key)] = std::string(trim(line.substr(eq + 1)));
      }
    }
    if (lf == std::string_view::npos) break;
    from = lf + 1;
  }
  return out;
}

ExtensionSettings ExtensionSettings::load(const std::string& path) {
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    runtime::trace("nativeext: cannot read the settings file " + path);
    return {};
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return parse(text);
}

std::optional<std::string> ExtensionSettings::get(const std::string& key) const {
  auto it = mValues.find(key);
  if (it == mValues.end()) return std::nullopt;
  return it->second;
}

}  // namespace platform::nativeext
