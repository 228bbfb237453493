// The theme's text against what it is drawn on, in the built sample pack:
// every format colour on every skin the theme pairs with body text, and the
// label format of every button of the pack's layouts on the button's skin,
// at 4.5 : 1 or better. A translucent skin counts over white, its worst case.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/text/TextFormatRegistry.h"
#include "platform/ui/QuorvelTheme.h"

namespace {

namespace fs = std::filesystem;
using platform::ui::QuorvelTheme;

constexpr double kMinimum = 4.5;

double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(uint32_t rgb) {
  return 0.2126 * channel(((rgb >> 16) & 0xff) / 255.0) +
         0.7152 * channel(((rgb >> 8) & 0xff) / 255.0) + 0.0722 * channel((rgb & 0xff) / 255.0);
}

double contrast(uint32_t a, uint32_t b) {
  double la = luminance(a), lb = luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

// The skins of the built pack by name: the mean colour of each region's
// middle third (the part a nine-slice grid stretches), over white.
class PackSkins {
 public:
  PackSkins() {
    const fs::path root = fs::path(QV_BINARY_DIR) / "assets";
    for (const char* atlas : {"textures/ui_common", "textures/system", "textures/chat",
                              "textures/account", "login/login"})
      read(root / (std::string(atlas) + ".xml"), root / (std::string(atlas) + ".png"));
  }
  std::optional<uint32_t> colourOf(const std::string& name) const {
    auto it = mColours.find(name);
    if (it == mColours.end()) return std::nullopt;
    return it->second;
  }
  size_t size() const { return mColours.size(); }

 private:
  void read(const fs::path& description, const fs::path& picture) {
    pugi::xml_document doc;
    if (!doc.load_file(description.c_str())) return;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(picture.c_str()),
                                                                    SDL_FreeSurface);
    if (!loaded) return;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    for (auto sub : doc.document_element().children("SubTexture")) {
      const int x = sub.attribute("x").as_int(), y = sub.attribute("y").as_int();
      const int w = sub.attribute("width").as_int(), h = sub.attribute("height").as_int();
      double r = 0, g = 0, b = 0;
      int n = 0;
      for (int py = y + h / 3; py < y + 2 * h / 3; ++py)
        for (int px = x + w / 3; px < x + 2 * w / 3; ++px) {
          const auto* p = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + px * 4;
          const double a = p[3] / 255.0;
          r += p[0] * a + 255 * (1 - a), g += p[1] * a + 255 * (1 - a),
              b += p[2] * a + 255 * (1 - a);
          ++n;
        }
      if (n == 0) continue;
      auto byte = [n](double v) { return static_cast<uint32_t>(std::lround(v / n)); };
      mColours[sub.attribute("name").as_string()] = (byte(r) << 16) | (byte(g) << 8) | byte(b);
    }
  }
  std::map<std::string, uint32_t> mColours;
};

class ThemeContrast : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { QuorvelTheme::registerTextFormats(formats); }
  static platform::display::TextFormatRegistry formats;
  PackSkins skins;
};
platform::display::TextFormatRegistry ThemeContrast::formats;

TEST_F(ThemeContrast, EveryFormatColourReadsOnEverySkinThatCarriesBodyText) {
  ASSERT_GT(skins.size(), 0u) << "no built pack under " << QV_BINARY_DIR;
  for (const auto& surface : QuorvelTheme::surfaces()) {
    SCOPED_TRACE(surface.texture);
    const auto under = skins.colourOf(surface.texture);
    ASSERT_TRUE(under) << "the pack has no skin " << surface.texture;
    std::vector<uint32_t> inks{QuorvelTheme::defaultFormat().color};
    if (surface.bodyText)
      for (const auto& c : QuorvelTheme::colours()) inks.push_back(c.rgb);
    for (uint32_t ink : inks)
      EXPECT_GE(contrast(ink, *under), kMinimum)
          << std::hex << "text 0x" << ink << " on 0x" << *under;
  }
}

TEST_F(ThemeContrast, EveryNamedFormatIsOneOfTheCheckedColours) {
  // The formats differ from each other only in size, alignment and weight
  // beyond their colour, so checking the colours checks every format.
  ASSERT_GT(formats.size(), 0u);
  for (const auto& c : QuorvelTheme::colours()) {
    SCOPED_TRACE(c.name);
    for (const char* pattern : {"", "居中", "居右", "物品", "数字"}) {
      const auto f = formats.find(std::string(pattern) + c.name + "-24");
      ASSERT_TRUE(f);
      EXPECT_EQ(f->color, c.rgb);
    }
  }
}

// A layout's format that the theme does not name falls back to the default
// look: every one the pack's layouts name is there, the large figures too.
TEST_F(ThemeContrast, EveryTextFormatThePacksLayoutsNameIsTheThemes) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(QV_SOURCE_DIR) / "assets/ui")) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
    for (auto node : doc.select_nodes("//*")) {
      for (auto attr : node.node().attributes()) {
        const std::string key = attr.name();
        const std::string value = attr.as_string();
        if (!key.ends_with("_textFormat") || value.empty() || value == "none") continue;
        ++checked;
        EXPECT_TRUE(formats.find(value))
            << entry.path().filename().string() << ": " << node.node().attribute("name").as_string()
            << " names " << value;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

TEST_F(ThemeContrast, EveryButtonLabelOfThePackReadsOnItsSkin) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(QV_SOURCE_DIR) / "assets/ui")) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
    for (auto node : doc.select_nodes("//Button | //Check | //Radio")) {
      auto n = node.node();
      const std::string label = n.attribute("label").as_string();
      const std::string format = n.attribute("label_textFormat").as_string();
      if (label.empty() || format.empty()) continue;
      // A check or radio without its own skin draws its label beside the mark, on the panel.
      const std::string skin =
          n.attribute("defaultSkin").as_string(std::string(n.name()) == "Button" ? "btn_up" : "");
      if (skin.empty()) continue;
      SCOPED_TRACE(entry.path().filename().string() + ": " + n.attribute("name").as_string());
      const auto f = formats.find(format);
      ASSERT_TRUE(f) << "no format " << format;
      const auto under = skins.colourOf(skin);
      if (!under) continue;  // a skin of a pack not drawn here
      EXPECT_GE(contrast(f->color, *under), kMinimum)
          << std::hex << format << " 0x" << f->color << " on " << skin << " 0x" << *under;
      ++checked;
    }
  }
  EXPECT_GT(checked, 10);
}

}  // namespace
