#pragma once
// Which links of the notice board open the web page screen: a link text
// holding, anywhere in it, "http://" or "https://" (lower case) followed by
// a host of at least two labels joined by dots, each label one or more
// letters, digits, '_' or '-'. The whole text is then the address; the web
// view itself refuses a text that is not a web address from its start.
#include <string_view>

namespace quorvel::controller {

struct NoticeLink {
  static bool containsWebAddress(std::string_view text);
};

}  // namespace quorvel::controller
