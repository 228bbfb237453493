/*
 * Connects converted layouts to one shared layout builder. install sets the builder and hands
 * XMLUtil a property table backed by the same one, so conversion and building agree on the
 * properties. build and buildPart then copy a LayoutNode tree into the builder's own LayoutObject
 * form and pass it on; without a builder they trace and return null. The set-up calls have an
 * order: the builder must be installed before setTextureLookup can reach it.
 */
#include "client/utils/LayoutGlue.h"

#include "platform/display/DisplayFramework.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/QuorvelTheme.h"
#include "platform/ui/TextInput.h"

namespace quorvel::utils {

namespace ui = platform::ui;

namespace {
// Empty until install is called, and again after install with null.
std::shared_ptr<ui::LayoutBuilder>& installed() {
  static std::shared_ptr<ui::LayoutBuilder> builder;
  return builder;
}

ui::LayoutValue toLayoutValue(const Value& v) {
  if (v.isBool()) return v.asBool();
  if (v.isNumber()) return v.asNumber();
  if (v.isText()) return v.asText();
  return std::monostate{};
}
}  // namespace

LayoutGlue::LayoutGlue(std::shared_ptr<const ui::LayoutBuilder> builder)
    : mBuilder(std::move(builder)) {}

void LayoutGlue::install(std::shared_ptr<ui::LayoutBuilder> builder) {
  installed() = builder;
  XMLUtil::setPropertyTable(builder ? std::make_shared<LayoutGlue>(builder) : nullptr);
}

void LayoutGlue::installWithTheme(ui::TextureLookup lookup) {
  ui::QuorvelTheme::registerTextFormats(platform::display::TextFormatRegistry::shared());
  // lookup is not moved here because the next call still needs it. That call comes second since
  // initialize installs a fresh builder.
  initialize(ui::QuorvelTheme(lookup));
  setTextureLookup(std::move(lookup));
}

void LayoutGlue::initialize(const ui::QuorvelTheme& theme) {
  auto builder = std::make_shared<ui::LayoutBuilder>();
  // The theme goes in before the builder is installed, so build never meets a builder without its
  // skins.
  theme.apply(*builder);
  install(std::move(builder));
  // Without a current display the hook is not set, and nothing here sets it later.
  if (auto* display = platform::display::DisplayFramework::current())
    display->textEventHook = [](const SDL_Event& e) { ui::TextInput::dispatchSdlEvent(e); };
}

void LayoutGlue::setTextureLookup(ui::TextureLookup lookup) {
  // The image loaders' default is set even when no builder is installed; a builder installed later
  // does not get this lookup from here.
  ui::ImageLoader::defaultLookup() = lookup;
  if (installed()) installed()->textureLookup = std::move(lookup);
}

// The static pointer keeps its share of the builder only until the next install, so callers should
// not hold on to the raw pointer.
ui::LayoutBuilder* LayoutGlue::builder() { return installed().get(); }

std::shared_ptr<platform::display::Container> LayoutGlue::build(const LayoutNode& layout,
                                                                const std::string& viewName) {
  if (!installed()) {
    platform::runtime::trace("layout " + viewName + ": no layout builder installed");
    return nullptr;
  }
  return installed()->build(toLayoutObject(layout), viewName);
}

std::shared_ptr<platform::display::Container> LayoutGlue::buildPart(const LayoutNode& layout,
                                                                    const std::string& partName,
                                                                    const std::string& viewName) {
  if (!installed()) {
    platform::runtime::trace("layout " + viewName + ": no layout builder installed");
    return nullptr;
  }
  return installed()->buildPart(toLayoutObject(layout), partName, viewName);
}

std::vector<std::string> LayoutGlue::textureNames(const LayoutNode& layout) {
  return ui::LayoutBuilder::textureNames(toLayoutObject(layout));
}

// Copies the node and, by recursion, everything below it, with the children in their order.
ui::LayoutObject LayoutGlue::toLayoutObject(const LayoutNode& node) {
  ui::LayoutObject out;
  out.kind = node.nodename;
  for (const auto& [key, value] : node.attrs) out.props[key] = toLayoutValue(value);
  out.extraData = node.extraData;
  for (const auto& [part, entries] : node.attrs2) {
    auto& list = out.sub[part];
    for (const auto& e : entries) list.emplace_back(e.key, e.value);
  }
  for (const auto& [prop, fn] : node.func) {
    ui::LayoutSkin skin;
    skin.kind = fn.func == LayoutSkinFunction::SkinTexture ? ui::LayoutSkin::Kind::Texture
                                                           : ui::LayoutSkin::Kind::Image;
    // The first argument is the texture and the second the grid; one that is missing leaves its
    // field at the default.
    if (!fn.args.empty()) skin.texture = fn.args[0].asText();
    if (fn.args.size() > 1) skin.grid = fn.args[1].asText();
    out.skins[prop] = std::move(skin);
  }
  out.functions.insert(node.imm.begin(), node.imm.end());
  out.children.reserve(node.children.size());
  for (const auto& c : node.children) out.children.push_back(toLayoutObject(c));
  return out;
}

std::optional<std::string> LayoutGlue::propertyType(std::string_view name) const {
  // mBuilder is used unchecked, so it must not be null; install makes a table only for a real
  // builder.
  if (auto type = mBuilder->properties().propertyType(name)) return ui::propTypeName(*type);
  platform::runtime::trace("layout: unknown property \"" + std::string(name) + "\"; left out");
  return std::nullopt;
}

std::any LayoutGlue::textFormat(const std::string& name) const {
  return ui::LayoutBuilder::textFormat(name);
}

std::any LayoutGlue::nativeFilter(const std::string& text) const {
  return ui::LayoutBuilder::parseFilter(text);
}

}  // namespace quorvel::utils
