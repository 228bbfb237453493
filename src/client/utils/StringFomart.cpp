/*
 * Reads numbers from text and builds display text from templates and numbers, keeping no state
 * between calls. parseNumber first checks the whole text against a decimal grammar, then tries an
 * exact 64-bit read and turns to a double only when that fails; moneyUnformat strips the commas
 * and relies on it. The placeholder methods copy the template from left to right into a new string
 * and resume behind what they replaced.
 */
#include "client/utils/StringFomart.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace quorvel::utils {
namespace {
// Plain comparisons, so neither the locale nor a negative char changes the result.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

size_t codePoints(std::string_view s) {
  size_t n = 0;
  // Counts the bytes that do not continue a sequence: a two-byte "é" adds 1.
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// A decimal number: [+-] (digits [. [digits]] | . digits) [(e|E) [+-] digits].
bool isDecimal(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t intDigits = 0, fracDigits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++fracDigits;
  }
  // Refuses a lone sign or point, while "5." and ".5" pass.
  if (intDigits + fracDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  // Anything left over makes the text no number, as in "12abc" or "1 2".
  return i == s.size();
}
// Roughly where the first significant digit of an unsigned decimal stands:
// above zero when the number is at least 1, zero or below when it is a
// fraction. Decides whether an out-of-range number overflows or underflows;
// the mantissa's own length counts, not only the exponent's sign
// ("0.000…1" with hundreds of zeros is tiny, "1000…e-5" is huge).
long long decimalMagnitude(std::string_view s) {
  size_t e = s.find_first_of("eE");
  std::string_view mantissa = s.substr(0, e);
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view t = s.substr(e + 1);
    bool negative = !t.empty() && t.front() == '-';
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
    if (std::from_chars(t.data(), t.data() + t.size(), exponent).ec != std::errc())
      exponent = std::numeric_limits<long long>::max() / 4;  // far beyond any mantissa
    if (negative) exponent = -exponent;
  }
  // Without a point find gives npos, and min places the point behind the last digit.
  size_t point = std::min(mantissa.find('.'), mantissa.size());
  size_t first = mantissa.find_first_of("123456789");
  // A mantissa of zeros alone is zero whatever its exponent, so it counts as immeasurably small.
  if (first == std::string_view::npos) return std::numeric_limits<long long>::min() / 4;
  // "1000" has its point at 4 and first digit at 0, so lead is 4; "0.05" has them at 1 and 3, so
  // lead is -1. "1000e-5" gives 4 - 5 = -1, a fraction.
  long long lead = first < point ? static_cast<long long>(point - first)
                                 : -static_cast<long long>(first - point - 1);
  return lead + exponent;
}
}  // namespace

Value StringFomart::parseNumber(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  // Must come before isDecimal, which refuses an empty text.
  if (text.empty()) return Value(0);
  if (!isDecimal(text)) return Value(std::numeric_limits<double>::quiet_NaN());
  bool negative = text.front() == '-';
  std::string_view unsignedText = text;
  if (text.front() == '+' || text.front() == '-') unsignedText.remove_prefix(1);
  bool wholeDigits = true;
  for (char c : unsignedText) wholeDigits = wholeDigits && isDigit(c);
  if (wholeDigits) {
    int64_t v = 0;
    // The minus is kept for the integer read, so the lowest int64_t value is read exactly; its
    // digits alone would not fit.
    std::string_view digits = negative ? text : unsignedText;
    auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // Digits too many for 64 bits fail here and go on to be read as a double.
    if (res.ec == std::errc() && res.ptr == digits.data() + digits.size()) {
      if (v == 0) return Value(0);  // "-0" reads as 0
      return Value(v);
    }
  }
  // from_chars takes no "+" and no mantissa ending in ".".
  std::string normal(unsignedText);
  // "5.e3" becomes "5e3" and "5." becomes "5". isDecimal has made sure that a digit stands before
  // such a point.
  if (auto e = normal.find_first_of("eE"); e != std::string::npos) {
    if (e > 0 && normal[e - 1] == '.') normal.erase(e - 1, 1);
  } else if (!normal.empty() && normal.back() == '.') {
    normal.pop_back();
  }
  double d = 0;
  auto res = std::from_chars(normal.data(), normal.data() + normal.size(), d);
  // The error does not tell which end was passed, so the magnitude decides: "1e400" gives 401 and
  // infinity, "1e-400" gives -399 and zero.
  if (res.ec == std::errc::result_out_of_range) {
    // Too large gives infinity, too small gives zero, as the runtime does.
    d = decimalMagnitude(normal) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (res.ec != std::errc() || res.ptr != normal.data() + normal.size()) {
    return Value(std::numeric_limits<double>::quiet_NaN());
  }
  return Value(negative ? -d : d);
}

std::string StringFomart::formatString(std::string_view text, const std::vector<Value>& values) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '{') {
      size_t j = i + 1;
      while (j < text.size() && isDigit(text[j])) ++j;
      // Needs at least one digit and the closing brace, so "{}" and "{a}" are copied as text.
      if (j > i + 1 && j < text.size() && text[j] == '}') {
        std::string_view digits = text.substr(i + 1, j - i - 1);
        size_t index = 0;
        auto res = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // A number too large for size_t fails the read and stays as written, like one beyond the
        // values.
        if (res.ec == std::errc() && index < values.size()) {
          out += values[index].toString();
          i = j + 1;
          continue;
        }
      }
    }
    // After a failed placeholder only its "{" is copied, so the next character may open one:
    // "{{0}" gives "{" and the first value.
    out += text[i++];
  }
  return out;
}

std::string StringFomart::intToString(int32_t value, int width, std::string_view fill) {
  std::string text = std::to_string(value);
  // An empty fill would never make the text longer, and the loop below would not end.
  if (fill.empty()) return text;
  size_t length = codePoints(text);
  std::string prefix;
  // The fill is added whole, so the result can pass the width: 5 with width 4 and fill "ab"
  // becomes "abab5".
  while (static_cast<long>(length) < width) {
    prefix.append(fill);
    length += codePoints(fill);
  }
  return prefix + text;
}

std::string StringFomart::moneyFormat(double value) {
  // Rounds toward negative infinity, so -1234.5 is shown as "-1,235".
  double whole = std::floor(value);
  if (std::isnan(whole)) return "NaN";
  if (std::isinf(whole)) return whole > 0 ? "Infinity" : "-Infinity";
  // The largest double has 309 digits before the point, so the buffer holds any finite whole
  // number and the conversion cannot run out of room.
  char buf[400];
  // The sign is left out here and added separately, so the grouping below counts digits only.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(whole), std::chars_format::fixed);
  std::string digits(buf, res.ptr);
  std::string out = whole < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    out += digits[i];
    // Digits still to come; a comma goes in when they form full groups. For 1234567 that is after
    // the 1 (6 left) and after the 4 (3 left), giving "1,234,567".
    size_t right = digits.size() - 1 - i;
    if (right > 0 && right % 3 == 0) out += ',';
  }
  return out;
}

double StringFomart::moneyUnformat(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (char c : text)
    if (c != ',') plain += c;
  // The result is a double, so whole numbers beyond 2^53 may lose the exactness parseNumber keeps.
  // A text of commas alone gives 0.
  return parseNumber(plain).asNumber();
}

std::string StringFomart::subStringBetween(std::string_view text, std::string_view start,
                                           std::string_view end) {
  size_t s = text.find(start);
  if (s == std::string_view::npos) return "";
  size_t e = text.find(end, s);
  size_t from = s + start.size();
  // e below from means the end marker was met inside the start marker: "ab1b" with start "ab" and
  // end "b" has e = 1 and from = 2.
  if (e == std::string_view::npos || e < from) return "";
  return std::string(text.substr(from, e - from));
}

std::string StringFomart::formatByParamName(std::string_view name, std::string_view value,
                                            std::string_view text) {
  std::string marker;
  marker.reserve(name.size() + 2);
  // With both "#" the marker is never empty, even for an empty name, so each match moves the scan
  // forward.
  marker += '#';
  marker.append(name);
  marker += '#';
  std::string out;
  size_t i = 0;
  while (true) {
    size_t at = text.find(marker, i);
    if (at == std::string_view::npos) break;
    out.append(text.substr(i, at - i));
    out.append(value);
    i = at + marker.size();
  }
  // i is at most the text's size, so substr cannot throw and gives "" when the text ends in a
  // marker.
  out.append(text.substr(i));
  return out;
}

std::string StringFomart::formatByParamNames(
    std::string_view text, const std::vector<std::pair<std::string, std::string>>& values) {
  auto valueOf = [&](std::string_view name) -> const std::string* {
    for (const auto& [n, v] : values)
      if (n == name) return &v;
    return nullptr;
  };
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('#', i);
    if (open == std::string_view::npos) break;
    const size_t close = text.find('#', open + 1);
    if (close == std::string_view::npos) break;
    out.append(text.substr(i, open - i));
    if (const std::string* value = valueOf(text.substr(open + 1, close - open - 1))) {
      out.append(*value);
      i = close + 1;
    } else {
      // Not a parameter: the "#" stays, and the next one may open a place.
      out.push_back('#');
      // Resumes just behind the opening "#", so the one that closed this try can open the next.
      // With hp = 5, "a#b#hp#" fails on "b", then fills "hp" and gives "a#b5".
      i = open + 1;
    }
  }
  // Copies what follows the last place, including a "#" that has no partner.
  out.append(text.substr(i));
  return out;
}

}  // namespace quorvel::utils
