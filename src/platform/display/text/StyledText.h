#pragma once
// Text as runs of one format each: what a plain text or a piece of markup
// turns into before it is laid out. A "\n" in a run's text breaks the line.
#include <string>
#include <vector>

#include "platform/display/text/TextFormat.h"

namespace platform::display {

struct TextRun {
  std::string text;  // UTF-8
  TextFormat format;
  std::string href;  // the link the run belongs to; empty when none
};

using StyledText = std::vector<TextRun>;

}  // namespace platform::display
