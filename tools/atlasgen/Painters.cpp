/*
 * Turns the text of a manifest rule into what the drawing code works with: a function from a
 * painter's name, a colour from a hex word, a number from a region's name. Unusable input gives a
 * fallback, null or -1, and the caller decides what that means.
 */
#include "Painters.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace atlasgen {

Rgba Job::colour(size_t i, uint32_t fallback) const {
  if (i >= words.size()) return hex(fallback);
  char* end = nullptr;
  const unsigned long v = std::strtoul(words[i].c_str(), &end, 16);
  // The whole word has to parse, so "12g4" gives the fallback. An empty word also leaves end on
  // the terminator, hence the separate test.
  return end && *end == '\0' && !words[i].empty() ? hex(static_cast<uint32_t>(v)) : hex(fallback);
}

int Job::number() const {
  int end = static_cast<int>(name.size()) - 1;
  // "Icon_item_0003_112x112": the id, not the size.
  const auto size = name.rfind('_');
  // For "Icon_item_0003_112x112" the last underscore is at 14, so the search starts at 13 and
  // yields 3.
  if (size != std::string::npos && name.find('x', size) != std::string::npos)
    end = static_cast<int>(size) - 1;
  while (end >= 0 && !std::isdigit(static_cast<unsigned char>(name[end]))) --end;
  if (end < 0) return -1;
  int begin = end;
  while (begin > 0 && std::isdigit(static_cast<unsigned char>(name[begin - 1]))) --begin;
  return std::atoi(name.substr(begin, end - begin + 1).c_str());
}

Painter painterOf(const std::string& name) {
  static const std::map<std::string, Painter> painters = {
      {"button", button},   {"panel", panel},       {"frame", frame},     {"inset", inset},
      {"check", check},     {"radio", radio},       {"trough", trough},   {"bar", bar},
      {"thumb", thumb},     {"select", select},     {"tab", tab},         {"plate", plate},
      {"strip", strip},     {"icon", icon},         {"head", head},       {"portrait", portrait},
      {"marker", marker},   {"logo", logo},         {"spinner", spinner}, {"burst", burst},
      {"soldier", soldier}, {"backdrop", backdrop}, {"plain", plain},     {"terrain", terrain},
      {"tile", tile},       {"diamond", diamond},   {"blank", blank},     {"building", building},
      {"caption", caption}, {"stars", stars},       {"gear", gear},
  };
  auto it = painters.find(name);
  return it == painters.end() ? nullptr : it->second;
}

}  // namespace atlasgen
