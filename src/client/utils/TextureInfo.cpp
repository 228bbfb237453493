#include "client/utils/TextureInfo.h"

#include <pugixml.hpp>

#include <cmath>

#include "client/utils/StringFomart.h"

namespace quorvel::utils {
namespace {
// Read as the runtime reads a number (blanks around it ignored, "" is 0);
// what is no finite number counts as 0.
double number(const pugi::xml_node& e, const char* name) {
  double v = StringFomart::parseNumber(e.attribute(name).as_string()).asNumber();
  return std::isfinite(v) ? v : 0;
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
    std::string part =
        url.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
    if (!part.empty()) info.urls.push_back(part);
    if (semi == std::string::npos) break;
    from = semi + 1;
  }
  if (info.urls.empty()) return false;  // only separators: no file named
  info.blendMode = e.attribute("blendMode").as_string();
  if (info.blendMode.empty()) info.blendMode = "auto";
  info.scale = number(e, "scale");
  if (info.scale == 0) info.scale = 1;
  // A count past int's range is no usable number (and converting it would be undefined).
  double loading = number(e, "loading");
  info.loading = std::fabs(loading) < 2147483647.0 ? static_cast<int>(loading) : 0;
  info.offsetX = number(e, "offsetX");
  info.offsetY = number(e, "offsetY");
  out = std::move(info);
  return true;
}

}  // namespace quorvel::utils
