#pragma once
// Joins the layout conversion (XMLUtil) to the UI library's layout builder:
// the builder's property table answers the conversion's questions, and a
// converted layout (LayoutNode) is handed to the builder as its own object.
// The game root installs one builder at its initialisation.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/utils/XMLUtil.h"
#include "platform/ui/LayoutBuilder.h"

namespace platform::ui {
class QuorvelTheme;
}

namespace quorvel::utils {

class LayoutGlue : public LayoutPropertyTable {
 public:
  explicit LayoutGlue(std::shared_ptr<const platform::ui::LayoutBuilder> builder);

  // Makes the builder the one of the running client and its table the one
  // XMLUtil::xmlToObject uses.
  static void install(std::shared_ptr<platform::ui::LayoutBuilder> builder);
  static platform::ui::LayoutBuilder* builder();
  // The client's set-up: a builder with the theme's formats, skins and state
  // functions, textures through lookup (for image loaders too), and the
  // focused text input taking the window's keyboard and text events.
  static void installWithTheme(platform::ui::TextureLookup lookup);
  // The same in the steps of start-up: a builder with the theme's skins and
  // state functions, installed, with the text input hooked (once the
  // start-up assets are in) ...
  static void initialize(const platform::ui::QuorvelTheme& theme);
  // ... and later the textures of the builder and of image loaders.
  static void setTextureLookup(platform::ui::TextureLookup lookup);

  // With the installed builder: the root control of the layout for the view
  // (null without a builder or when the layout gives none), one named part,
  // and the texture names of the layout.
  static std::shared_ptr<platform::display::Container> build(const LayoutNode& layout,
                                                             const std::string& viewName);
  static std::shared_ptr<platform::display::Container> buildPart(const LayoutNode& layout,
                                                                 const std::string& partName,
                                                                 const std::string& viewName);
  static std::vector<std::string> textureNames(const LayoutNode& layout);

  static platform::ui::LayoutObject toLayoutObject(const LayoutNode& node);

  // LayoutPropertyTable: an unknown name is traced.
  std::optional<std::string> propertyType(std::string_view name) const override;
  std::any textFormat(const std::string& name) const override;
  std::any nativeFilter(const std::string& text) const override;

 private:
  std::shared_ptr<const platform::ui::LayoutBuilder> mBuilder;
};

}  // namespace quorvel::utils
