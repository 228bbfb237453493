/*
 * Reads markup in a single pass over its bytes. Text gathers in a buffer, and a font, b or a tag
 * turns what has gathered into a run before it alters the stack of open tags, so text takes the
 * format that was in force where it stood. Entities are decoded on the way, both in text and in
 * quoted attribute values. Escaping is the reverse: it writes the five markup characters as
 * entities that the reader decodes again.
 */
#include "platform/display/text/HtmlText.h"

#include <cctype>
#include <charconv>
#include <set>

#include "platform/display/text/Utf.h"
#include "platform/runtime/Trace.h"

namespace platform::display {
namespace {

// An open tag with the complete format and link in force inside it, not just what it changed, so
// closing it is a plain removal from the stack with nothing to undo.
struct Open {
  std::string tag;
  TextFormat format;
  std::string href;
};

void traceUnknownOnce(const std::string& tag) {
  static std::set<std::string> seen;
  // The size test comes first, so once 256 names are held a new one is neither stored nor traced.
  // That bounds both the set and the trace when markup carries endless made-up tags.
  if (seen.size() < 256 && seen.insert(tag).second)
    runtime::trace("text: unknown markup <" + tag + ">: its text is shown");
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Both leave the value as it was when the text is no colour or size.
bool parseColor(std::string_view v, uint32_t& rgb) {
  // The prefix is optional: "#ff8000", "0xff8000" and "ff8000" give the same colour.
  if (v.starts_with("#"))
    v.remove_prefix(1);
  else if (v.starts_with("0x") || v.starts_with("0X"))
    v.remove_prefix(2);
  uint32_t read = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), read, 16);
  // Exactly six hex digits must remain and all of them be read, so "#fff" is refused and not taken
  // as 0x000fff.
  if (v.size() != 6 || ec != std::errc() || p != v.data() + v.size()) return false;
  rgb = read;
  return true;
}

bool parseSize(std::string_view v, int& size) {
  int read = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), read);
  // The number must fill the whole text and lie in 1..160: "12px" stops at the "p" and is refused.
  if (ec != std::errc() || p != v.data() + v.size() || read <= 0 || read > 160) return false;
  size = read;
  return true;
}

// Decodes the entity at s[i] ("&...;") into out; false when it is none.
bool entity(std::string_view s, size_t& i, std::string& out) {
  size_t semi = s.find(';', i);
  // At most ten bytes from "&" to ";" count as an entity, enough for "&#x10ffff;", whose ";" is
  // nine bytes on. On every false, i and out are untouched, so the caller can take the "&" as
  // text.
  if (semi == std::string_view::npos || semi - i > 10) return false;
  std::string_view name = s.substr(i + 1, semi - i - 1);
  static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xa0}};
  char32_t cp = 0;
  for (const auto& [n, c] : kNamed)
    if (name == n) cp = c;
  if (cp == 0) {
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    std::string_view digits = name.substr(hex ? 2 : 1);
    uint32_t v = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
    if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size()) return false;
    // Zero, surrogates and values above 0x10ffff are no characters to encode; they become U+FFFD
    // so that the UTF-8 written stays valid.
    if (v == 0 || v > 0x10ffff || (v >= 0xd800 && v <= 0xdfff)) v = 0xfffd;
    cp = v;
  }
  appendUtf8(out, cp);
  i = semi + 1;
  return true;
}

struct Tag {
  std::string name;
  bool closing = false;
  std::vector<std::pair<std::string, std::string>> attributes;
};

// Reads the tag between "<" and ">" (both excluded).
Tag readTag(std::string_view body) {
  Tag t;
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
  };
  skipBlanks();
  // Only a slash before the name closes; the one in "br/" ends the name and is stepped over below.
  if (i < body.size() && body[i] == '/') t.closing = true, ++i;
  size_t start = i;
  while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])))) ++i;
  t.name = lower(body.substr(start, i - start));
  while (i < body.size()) {
    skipBlanks();
    start = i;
    while (i < body.size() && body[i] != '=' && body[i] != '/' &&
           !std::isspace(static_cast<unsigned char>(body[i])))
      ++i;
    std::string key = lower(body.substr(start, i - start));
    // No key was read, as at a stray "=" or "/" or at the end. Stepping on one byte keeps the loop
    // from standing still.
    if (key.empty()) {
      ++i;
      continue;
    }
    skipBlanks();
    std::string value;
    if (i < body.size() && body[i] == '=') {
      ++i;
      skipBlanks();
      if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
        char q = body[i++];
        size_t end = body.find(q, i);
        // A quote left open takes the rest of the tag. i then ends one past the body's size, which
        // the loop conditions allow for.
        if (end == std::string_view::npos) end = body.size();
        std::string_view raw = body.substr(i, end - i);
        // Entities are looked for inside the quotes only, so a ";" beyond them cannot complete
        // one.
        for (size_t k = 0; k < raw.size();) {
          if (raw[k] == '&' && entity(raw, k, value)) continue;
          value.push_back(raw[k++]);
        }
        i = end + 1;
      } else {
        // An unquoted value runs to the next blank, slashes included, and its entities are not
        // decoded.
        start = i;
        while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        value = body.substr(start, i - start);
      }
    }
    t.attributes.emplace_back(std::move(key), std::move(value));
  }
  return t;
}

}  // namespace

bool parseHtml(std::string_view html, const TextFormat& base, StyledText& out) {
  std::vector<Open> stack;
  bool waiting = false;  // a "<" read as text for want of a ">"
  auto current = [&]() -> const TextFormat& { return stack.empty() ? base : stack.back().format; };
  auto currentHref = [&]() -> const std::string& {
    static const std::string none;
    return stack.empty() ? none : stack.back().href;
  };
  std::string text;
  // Joins the text to the last run when format and link agree, even a run that out held before the
  // call: "<b>a</b><b>b</b>" gives one run "ab". It must run before the stack changes, since it
  // reads the format from there.
  auto flush = [&] {
    if (text.empty()) return;
    if (!out.empty() && out.back().format == current() && out.back().href == currentHref())
      out.back().text += text;
    else
      out.push_back({std::move(text), current(), currentHref()});
    text.clear();
  };
  for (size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '&') {
      if (!entity(html, i, text)) text.push_back(html[i++]);
      continue;
    }
    if (c != '<') {
      text.push_back(c);
      ++i;
      continue;
    }
    // The first ">" ends the tag, quoted or not; a value that holds one writes it as &gt;.
    size_t end = html.find('>', i);
    // Not a tag: "<" with no ">" or with no name ("a < b").
    bool named = i + 1 < html.size() &&
                 (std::isalpha(static_cast<unsigned char>(html[i + 1])) || html[i + 1] == '/');
    if (end == std::string_view::npos || !named) {
      waiting = waiting || (named && end == std::string_view::npos);
      text.push_back(c);
      ++i;
      continue;
    }
    Tag tag = readTag(html.substr(i + 1, end - i - 1));
    i = end + 1;
    // A break changes no format, so it joins the buffer without a flush: "a<br>b" is one run.
    if (tag.name == "br") {
      text.push_back('\n');
      continue;
    }
    if (tag.name != "font" && tag.name != "b" && tag.name != "a") {
      traceUnknownOnce(tag.name);
      continue;
    }
    flush();
    // A closing tag that matches nothing open leaves the stack as it is.
    if (tag.closing) {
      // Closes the innermost open tag of that name and all opened inside it.
      for (size_t k = stack.size(); k-- > 0;)
        if (stack[k].tag == tag.name) {
          stack.resize(k);
          break;
        }
      continue;
    }
    // Starts from the surrounding format and link, so nested tags add up: a b inside a font keeps
    // its colour and size. A bad value below leaves the inherited one in place.
    Open open{tag.name, current(), currentHref()};
    if (tag.name == "b") open.format.bold = true;
    for (auto& [key, value] : tag.attributes) {
      if (tag.name == "font" && key == "color") {
        if (!parseColor(value, open.format.color))
          runtime::trace("text: bad colour \"" + value + "\" left out");
      } else if (tag.name == "font" && key == "size") {
        if (!parseSize(value, open.format.size))
          runtime::trace("text: bad size \"" + value + "\" left out");
      } else if (tag.name == "a" && key == "href") {
        open.href = value;
      }
    }
    stack.push_back(std::move(open));
  }
  // Text after the last tag still gets its run, in the format of a tag left open if there is one.
  flush();
  return stack.empty() && !waiting;
}

// Goes byte by byte, which is sound for UTF-8: the bytes of a multi-byte character are all above
// 0x7f and match no case. One pass also means that the "&" of an entity just written is not
// escaped again.
std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace platform::display
