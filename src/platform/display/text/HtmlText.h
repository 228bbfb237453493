#pragma once
// The small markup of rich text (chat lines, notices):
//   <font color="#rrggbb" size="n">, <b>, <br>, <a href="event:...">
// and the entities &lt; &gt; &amp; &quot; &apos; &#n; &#xh;. An unknown tag
// is traced once per name and left out, its text shown; a "<" that opens no
// tag shows as it is. Text from outside goes through escapeHtml before it is
// put into markup, so it always reads as text.
#include <string>
#include <string_view>

#include "platform/display/text/StyledText.h"

namespace platform::display {

// Appends the runs of the markup to out; base is the format of text outside
// every tag. True when the markup ends with every tag closed and no "<"
// waiting for its ">": markup after it then reads as it would on its own.
bool parseHtml(std::string_view html, const TextFormat& base, StyledText& out);

// The text with & < > " ' written as entities.
std::string escapeHtml(std::string_view text);

}  // namespace platform::display
