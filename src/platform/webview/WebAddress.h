#pragma once
// The only addresses a web view or a browser is handed: an absolute http or
// https URL. Anything else (javascript:, file:, data:, an address hidden in
// another scheme, a text with spaces or control characters, an address
// without a host) is refused, so a link from outside can never make the
// client run or open anything but a web page.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::webview {

struct WebAddress {
  std::string scheme;  // "http" or "https"
  std::string host;    // labels of letters, digits, '-' and '_' joined by dots
  std::optional<uint16_t> port;
  std::string rest;  // path, query and fragment as written ("" or from the first / ? #)

  // The address when the text is one: it starts with "https://" or
  // "http://" (lower case), names a host (no user part, no empty label) and
  // an optional port of 1 to 65535, and holds no space, no control character
  // and no backslash anywhere.
  static std::optional<WebAddress> parse(std::string_view text);
};

}  // namespace platform::webview
