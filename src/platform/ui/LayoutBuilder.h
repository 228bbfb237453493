#pragma once
// Builds the control tree of a converted layout (LayoutObject) and lists the
// textures a layout refers to. What each element and property means is the
// property table's (LayoutProperties); textures come through the look-up
// function the game root installs; skin and icon functions are found by the
// names the layout gives. A layout with an unknown kind, a property its kind
// lacks, or a missing texture gives one trace line for it and the rest is
// built. See LAYOUTS.md for the layout format.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/filters/Filter.h"
#include "platform/display/text/TextFormat.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/LayoutObject.h"
#include "platform/ui/LayoutProperties.h"

namespace platform::ui {

class ToggleGroup;

class LayoutBuilder {
 public:
  // Makes a state function for one control (so its cached skins are its own).
  using StateFunctionFactory = std::function<StateSkinFunction()>;
  // Styles a new control of a kind (the theme's defaults): called after the
  // layout's skins and state functions, before its other properties, with the
  // element so it can leave alone what the layout gives.
  using Styler = std::function<void(display::Container&, const LayoutObject&)>;

  LayoutBuilder();

  LayoutProperties& properties() { return mProps; }
  const LayoutProperties& properties() const { return mProps; }
  TextureLookup textureLookup;
  void addStateFunction(const std::string& name, StateFunctionFactory factory);
  void setStyler(const std::string& kind, Styler styler);

  // The root control of the layout, named after the view when the layout
  // names none; null when the root's kind is unknown.
  std::shared_ptr<display::Container> build(const LayoutObject& layout,
                                            const std::string& viewName) const;
  // The first element named partName (breadth first), built on its own: the
  // rows and cells of lists; null when there is none.
  std::shared_ptr<display::Container> buildPart(const LayoutObject& layout,
                                                const std::string& partName,
                                                const std::string& viewName) const;
  // Each texture name the layout's skins and sources refer to, once, in
  // document order.
  static std::vector<std::string> textureNames(const LayoutObject& layout);

  // For the conversion: the named text format (an empty any when none), and
  // a filter from its text: "grey", "brightness:0.2", "glow:0xffcc00,4,2".
  static std::any textFormat(const std::string& name);
  static std::shared_ptr<display::Filter> parseFilter(const std::string& text);

 private:
  struct Context {
    const std::string& view;
    std::map<std::string, std::shared_ptr<ToggleGroup>> groups;
  };
  std::shared_ptr<display::Container> buildNode(const LayoutObject& node, Context& ctx) const;
  DisplayObjectPtr makeSkin(const LayoutSkin& skin, const std::string& where,
                            const Context& ctx) const;

  LayoutProperties mProps;
  std::map<std::string, StateFunctionFactory> mStateFunctions;
  std::map<std::string, Styler> mStylers;
};

}  // namespace platform::ui
