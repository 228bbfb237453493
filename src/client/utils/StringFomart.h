#pragma once
// Text helpers: numbered and named placeholders, left padding, thousands
// separators and the text between two markers. Placeholders are filled in
// one pass: a filled-in value is never scanned again, so a player's name
// holding "{1}" or "#name#" stays as it is.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/utils/Value.h"

namespace quorvel::utils {

class StringFomart {
 public:
  // Replaces every "{n}" (n: one or more decimal digits) by the n-th value
  // as text; a number not below the count of values stays as written.
  static std::string formatString(std::string_view text, const std::vector<Value>& values);
  template <typename... Args>
  static std::string formatString(std::string_view text, const Args&... args) {
    return formatString(text, std::vector<Value>{Value(args)...});
  }

  // The value's decimal text, with the fill put in front while it is shorter
  // than width characters. An empty fill pads nothing.
  static std::string intToString(int32_t value, int width = 0, std::string_view fill = "0");

  // The whole part (rounded down) in decimal with "," between groups of
  // three digits.
  static std::string moneyFormat(double value);
  // Drops every "," and reads the rest as a number (NaN when it is none).
  static double moneyUnformat(std::string_view text);

  // The text between the end of the first start marker and the end marker
  // searched from there; "" when either is missing or they overlap.
  static std::string subStringBetween(std::string_view text, std::string_view start,
                                      std::string_view end);

  // Replaces every "#name#" by the value, as plain text.
  static std::string formatByParamName(std::string_view name, std::string_view value,
                                       std::string_view text);
  // Fills every "#name#" of the text with its value in one pass: a value is
  // never scanned again, so one holding "#other#" stays as it is. A name
  // given twice takes its first value; a place with no value stays as written.
  static std::string formatByParamNames(
      std::string_view text, const std::vector<std::pair<std::string, std::string>>& values);

  // The runtime's reading of a text as a number: surrounding blanks ignored,
  // "" is 0, a decimal with optional sign, fraction and exponent, NaN
  // otherwise. A whole number that fits stays an exact integer.
  static Value parseNumber(std::string_view text);
};

}  // namespace quorvel::utils
