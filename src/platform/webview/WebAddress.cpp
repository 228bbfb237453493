/*
 * Takes an address apart into scheme, host, port and rest, or refuses the whole text. The bytes
 * are screened first, then the scheme prefix is matched, then the authority is cut off at the
 * first / ? or # and its host and port are checked apart. Nothing is repaired or decoded on the
 * way.
 */
#include "platform/webview/WebAddress.h"

namespace platform::webview {
namespace {

bool labelChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

bool validHost(std::string_view host) {
  if (host.empty()) return false;
  // Characters since the last dot: "a..b" fails at the second dot, "a." at the final check.
  size_t labelLength = 0;
  for (char c : host) {
    if (c == '.') {
      if (labelLength == 0) return false;
      labelLength = 0;
    } else if (labelChar(c)) {
      ++labelLength;
    } else {
      return false;
    }
  }
  return labelLength > 0;
}

std::optional<uint16_t> parsePort(std::string_view digits) {
  // Five digits at most keep value at 99999 or less, so it cannot overflow; leading zeros pass,
  // "00080" gives 80.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

}  // namespace

std::optional<WebAddress> WebAddress::parse(std::string_view text) {
  // Unsigned, or bytes from 0x80 up could compare as negative and be refused as control
  // characters.
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7f || c == '\\') return std::nullopt;

  WebAddress address;
  std::string_view rest;
  if (text.starts_with("https://")) {
    address.scheme = "https";
    rest = text.substr(8);
  } else if (text.starts_with("http://")) {
    address.scheme = "http";
    rest = text.substr(7);
  } else {
    return std::nullopt;
  }

  const size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  if (authority.find('@') != std::string_view::npos) return std::nullopt;
  std::string_view host = authority;
  if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    address.port = parsePort(authority.substr(colon + 1));
    if (!address.port) return std::nullopt;
  }
  if (!validHost(host)) return std::nullopt;
  address.host = std::string(host);
  if (end != std::string_view::npos) address.rest = std::string(rest.substr(end));
  return address;
}

}  // namespace platform::webview
