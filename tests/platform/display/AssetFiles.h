#pragma once
// Small asset files written into a temporary folder for the store tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/display/PictureBytes.h"

namespace testassets {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv_assets_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    mPath = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
  }
  const std::filesystem::path& path() const { return mPath; }
  std::string operator/(const std::string& rel) const { return (mPath / rel).string(); }

 private:
  std::filesystem::path mPath;
};

inline void writeText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A PNG of that size whatever the file's extension, every pixel rgba (0xRRGGBBAA).
inline void writePng(const std::string& path, int w, int h, uint32_t rgba = 0xff8040ff) {
  writeText(path, rgbaPng(w, h, [rgba](int, int) { return rgba; }));
}

struct Region {
  std::string name;
  int x, y, w, h;
};

inline std::string atlasXml(const std::vector<Region>& regions) {
  std::string xml = "<TextureAtlas imagePath=\"x.png\">\n";
  for (auto& r : regions)
    xml += "<SubTexture name=\"" + r.name + "\" x=\"" + std::to_string(r.x) + "\" y=\"" +
           std::to_string(r.y) + "\" width=\"" + std::to_string(r.w) + "\" height=\"" +
           std::to_string(r.h) + "\"/>\n";
  return xml + "</TextureAtlas>\n";
}

// An atlas description and its picture (PNG content under the given extension).
inline void writeAtlas(const std::string& stemPath, const std::vector<Region>& regions, int w = 64,
                       int h = 64, const std::string& pictureExt = ".atf") {
  writeText(stemPath + ".xml", atlasXml(regions));
  writePng(stemPath + pictureExt, w, h);
}

// Bytes that pass as an MP3 (an ID3 header); not playable.
inline void writeFakeMp3(const std::string& path) {
  writeText(path, std::string("ID3\x03\x00\x00\x00\x00\x00\x00", 10));
}

}  // namespace testassets
