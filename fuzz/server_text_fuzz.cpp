// Texts that other players and the server choose, on arbitrary bytes: a chat
// line's speaker name and content, a system message's template and values, a
// link handed to the web view. The input is NUL-separated pieces: name,
// content, template, then values.
//
// What must hold: a chat line's markup shows the name and the content as
// text and links only to its own speaker; escaped text never becomes markup;
// a filled template is the template where it names no placeholder; an
// accepted web address is plain http or https.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/Constants.h"
#include "client/Context.h"
#include "client/controller/ChatController.h"
#include "client/controller/ChatLink.h"
#include "client/utils/StringFomart.h"
#include "platform/display/text/HtmlText.h"
#include "platform/runtime/Trace.h"
#include "platform/webview/WebAddress.h"
#include "xp/data.pb.h"

using quorvel::controller::ChatController;
using quorvel::controller::ChatLink;
namespace display = platform::display;

namespace {

std::vector<std::string_view> pieces(std::string_view input) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t end = input.find('\0', start);
    out.push_back(input.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

std::string textOf(const display::StyledText& runs) {
  std::string text;
  for (const auto& run : runs) text += run.text;
  return text;
}

void checkEscaped(std::string_view text) {
  display::StyledText runs;
  display::parseHtml(display::escapeHtml(text), display::TextFormat{}, runs);
  for (const auto& run : runs)
    if (!run.href.empty()) std::abort();
  if (textOf(runs).find(std::string(text)) == std::string::npos && !text.empty() &&
      text.find('\n') == std::string_view::npos && text.find('\r') == std::string_view::npos)
    std::abort();
}

void checkChatLine(ChatController& chat, std::string_view name, std::string_view content,
                   int64_t speaker) {
  xp::data::Chat message;
  message.set_channel(quorvel::Constants::ChatChannel_World);
  message.set_speaker(speaker);
  message.set_speakername(std::string(name));
  message.set_content(std::string(content));
  display::StyledText runs;
  display::parseHtml(chat.formatLine(message), display::TextFormat{}, runs);
  for (const auto& run : runs) {
    if (run.href.empty()) continue;
    const std::string prefix = "event:";
    if (run.href.compare(0, prefix.size(), prefix) != 0) std::abort();
    const ChatLink link = ChatLink::parse(std::string_view(run.href).substr(prefix.size()));
    if (link.speaker != speaker || link.name != name) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::runtime::setTraceToStderr(false);
  // A context of nothing: no texts, no screens, no session; the lines are
  // formatted all the same.
  static quorvel::Context context;
  static auto chat = [] {
    auto controller = std::make_shared<ChatController>();
    controller->setContext(&context);
    controller->reset();
    return controller;
  }();
  const auto parts = pieces(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string_view name = parts[0];
  const std::string_view content = parts.size() > 1 ? parts[1] : std::string_view();
  const std::string_view templ = parts.size() > 2 ? parts[2] : std::string_view();

  uint64_t hash = 1;
  for (unsigned char c : name) hash = hash * 31 + c;
  const int64_t speaker = static_cast<int64_t>(hash >> 1) | 1;

  const ChatLink link = ChatLink::parse(ChatLink::make(speaker, name));
  if (link.speaker != speaker || link.name != name) std::abort();
  checkEscaped(name);
  checkEscaped(content);
  if (!name.empty()) checkChatLine(*chat, name, content, speaker);

  std::vector<std::pair<std::string, std::string>> values;
  for (size_t i = 3; i + 1 < parts.size(); i += 2)
    values.emplace_back(std::string(parts[i]), std::string(parts[i + 1]));
  const std::string filled = quorvel::utils::StringFomart::formatByParamNames(templ, values);
  if (templ.find('#') == std::string_view::npos && filled != templ) std::abort();

  if (auto address = platform::webview::WebAddress::parse(name)) {
    if (name.rfind("http://", 0) != 0 && name.rfind("https://", 0) != 0) std::abort();
    for (unsigned char c : name)
      if (c <= 0x20 || c == 0x7f || c == '\\') std::abort();
  }
  return 0;
}
