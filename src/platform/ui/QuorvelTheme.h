#pragma once
// The client's look: the font, the named text formats, the default skins of
// the controls (from the sample pack's "ui_common" atlas when its textures
// are there, else plain quads), the icon sets of check boxes and radio
// buttons, and the "select" nine-slice skin that marks a chosen cell.
//
// Text format names read [物品][居中|居右][数字]<colour>-<size>: "物品" the
// item texts, "居中"/"居右" centred or right-aligned, "数字" the numbers
// (bold); colours 白 绿 红 黄 蓝 紫 橙 灰 金 棕; the even sizes 12 to 40, and
// 48 and 54 for large figures. "粗" after the
// colour makes it bold too ("白粗-24").
#include <cstdint>
#include <span>
#include <string>

#include "platform/display/text/TextFormat.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"

namespace platform::ui {

class LayoutBuilder;

class QuorvelTheme {
 public:
  static constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  // The nine-slice grid of the pack's button and frame textures.
  static constexpr const char* kButtonGrid = "12,12,24,24";
  // The text of an input keeps this far from its left and right edges.
  static constexpr double kInputMargin = 8;

  // A colour of the format names.
  struct Colour {
    const char* name;
    uint32_t rgb;
  };
  // A skin text is drawn on: every format colour on it (body text), or only
  // the default format (labels of buttons, tabs and title plates).
  struct Surface {
    const char* texture;
    bool bodyText;
  };
  static std::span<const Colour> colours();
  static std::span<const Surface> surfaces();

  explicit QuorvelTheme(TextureLookup lookup) : mLookup(std::move(lookup)) {}

  // Fills the registry with every format of the naming above.
  static void registerTextFormats(display::TextFormatRegistry& registry);
  // The format of texts that name none: white, 20.
  static display::TextFormat defaultFormat();

  // Registers the theme's stylers and state functions with the builder.
  void apply(LayoutBuilder& builder) const;

  // A skin of the named texture (nine-slice when grid is given), or a quad of
  // the fallback colour and size when the texture is not there.
  DisplayObjectPtr skin(const std::string& texture, const char* grid, uint32_t fallback, double w,
                        double h) const;
  // The "select" skin: the frame while selected or pressed, nothing otherwise.
  StateSkinFunction selectSkinFunction() const;
  // The check box and radio icons by selection.
  StateSkinFunction toggleIconFunction(const std::string& off, const std::string& on) const;
  // Gives the button the theme's skins for the states it has none for.
  void styleButton(Button& button) const;

 private:
  TextureLookup mLookup;
};

}  // namespace platform::ui
