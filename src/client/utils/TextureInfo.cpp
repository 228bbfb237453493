#include "client/utils/TextureInfo.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>

namespace quorvel::utils {
namespace {
double number(const pugi::xml_node& e, const char* name) {
  const char* text = e.attribute(name).as_string();
  if (!*text) return 0;
  char* end = nullptr;
  double v = std::strtod(text, &end);
  return (end && *end == 0 && std::isfinite(v)) ? v : 0;
}
}  // namespace

bool TextureInfo::fromXml(const pugi::xml_node& e, TextureInfo& out) {
  std::string name = e.attribute("name").as_string();
  std::string url = e.attribute("url").as_string();
  if (name.empty() || url.empty()) return false;
  TextureInfo info;
  info.name = name;
  info.atlas = std::string(e.attribute("atlas").as_string()) == "true";
  info.assetName = e.attribute("assetName").as_string();
  if (info.assetName.empty()) info.assetName = name;
  size_t from = 0;
  while (true) {
    size_t semi = url.find(';', from);
    std::string part = url.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
    if (!part.empty()) info.urls.push_back(part);
    if (semi == std::string::npos) break;
    from = semi + 1;
  }
  info.blendMode = e.attribute("blendMode").as_string();
  if (info.blendMode.empty()) info.blendMode = "auto";
  info.scale = number(e, "scale");
  if (info.scale == 0) info.scale = 1;
  info.loading = static_cast<int>(number(e, "loading"));
  info.offsetX = number(e, "offsetX");
  info.offsetY = number(e, "offsetY");
  out = std::move(info);
  return true;
}

}  // namespace quorvel::utils
