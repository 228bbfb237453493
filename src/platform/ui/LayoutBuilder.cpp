/*
 * Walks a layout from its root and makes a control for each element it can, guided by the kind's
 * entry in the property table. buildNode serves both build and buildPart and calls itself for the
 * children; the Context it passes down carries the view name for traces and the toggle groups met
 * so far. Within an element the order matters: skins, state functions, styler, properties, size,
 * parts, toggle group, children, then layout. A failed look-up is traced and skipped, so one bad
 * entry does not stop the rest.
 */
#include "platform/ui/LayoutBuilder.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <set>

#include "platform/display/Image.h"
#include "platform/display/filters/ColorMatrixFilter.h"
#include "platform/display/filters/GlowFilter.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Radio.h"
#include "platform/ui/Scale9Image.h"

namespace platform::ui {

using runtime::trace;

LayoutBuilder::LayoutBuilder() { registerStandardKinds(mProps); }

void LayoutBuilder::addStateFunction(const std::string& name, StateFunctionFactory factory) {
  mStateFunctions[name] = std::move(factory);
}

void LayoutBuilder::setStyler(const std::string& kind, Styler styler) {
  mStylers[kind] = std::move(styler);
}

std::shared_ptr<display::Container> LayoutBuilder::build(const LayoutObject& layout,
                                                         const std::string& viewName) const {
  // A new context per build: radios naming the same group share it within this tree, but not with
  // another build of the same layout. It only refers to viewName, so it must not outlive the call.
  Context ctx{viewName, {}};
  auto root = buildNode(layout, ctx);
  if (root && root->name.empty()) root->name = viewName;
  return root;
}

std::shared_ptr<display::Container> LayoutBuilder::buildPart(const LayoutObject& layout,
                                                             const std::string& partName,
                                                             const std::string& viewName) const {
  // A queue makes the shallowest match win, and the earlier one among elements of the same depth.
  // The search stops there, even if that element then cannot be built.
  std::deque<const LayoutObject*> queue{&layout};
  while (!queue.empty()) {
    const LayoutObject* n = queue.front();
    queue.pop_front();
    auto it = n->props.find("name");
    if (it != n->props.end()) {
      const auto* s = std::get_if<std::string>(&it->second);
      if (s && *s == partName) {
        Context ctx{viewName, {}};
        return buildNode(*n, ctx);
      }
    }
    for (const auto& c : n->children) queue.push_back(&c);
  }
  trace("layout " + viewName + ": no part named \"" + partName + "\"");
  return nullptr;
}

// Returns null when the texture is missing, which leaves the control's skin unset by the caller. A
// grid that cannot be parsed costs only the nine-slice: the texture is still used, as a plain
// image.
DisplayObjectPtr LayoutBuilder::makeSkin(const LayoutSkin& skin, const std::string& where,
                                         const Context& ctx) const {
  std::shared_ptr<display::Texture> texture;
  if (textureLookup && !skin.texture.empty()) texture = textureLookup(skin.texture);
  if (!texture) {
    trace("layout " + ctx.view + ": no texture \"" + skin.texture + "\" for " + where);
    return nullptr;
  }
  if (!skin.grid.empty()) {
    if (auto grid = Scale9Image::parseGrid(skin.grid))
      return std::make_shared<Scale9Image>(texture, *grid);
    trace("layout " + ctx.view + ": bad nine-slice grid \"" + skin.grid + "\" for " + where);
  }
  return std::make_shared<display::Image>(texture);
}

std::shared_ptr<display::Container> LayoutBuilder::buildNode(const LayoutObject& node,
                                                             Context& ctx) const {
  const ControlKind* kind = mProps.kind(node.kind);
  // The name for trace lines; an element with no name, an empty one or one that is not a string
  // appears as its kind in angle brackets.
  auto nameOf = [&]() -> std::string {
    auto it = node.props.find("name");
    const std::string* s = it == node.props.end() ? nullptr : std::get_if<std::string>(&it->second);
    return s && !s->empty() ? *s : "<" + node.kind + ">";
  };
  if (!kind) {
    trace("layout " + ctx.view + ": unknown control kind \"" + node.kind + "\" (" + nameOf() +
          "); left out");
    return nullptr;
  }
  std::shared_ptr<display::Container> control = kind->make();
  if (!control) {
    trace("layout " + ctx.view + ": cannot make a " + node.kind + " here (" + nameOf() +
          "); left out");
    return nullptr;
  }
  auto* asControl = dynamic_cast<Control*>(control.get());
  // Stays set while the control is filled, and is cleared just before the invalidate at the end,
  // so the final layout sees the finished control.
  if (asControl) asControl->layoutSuspended = true;
  if (auto* data = dynamic_cast<ControlData*>(control.get()))
    for (const auto& [key, text] : node.extraData) data->extraData[key] = text;

  const std::string who = nameOf();
  // Skins and sources first: the sizes apply to them.
  for (const auto& [prop, skin] : node.skins) {
    auto entry = kind->props.find(prop);
    if (entry == kind->props.end() || entry->second.type != PropType::DisplayObject) {
      trace("layout " + ctx.view + ": " + node.kind + " has no skin \"" + prop + "\" (" + who +
            ")");
      continue;
    }
    const PropEntry& e = entry->second;
    const std::string where = who + "." + prop;
    if (skin.kind == LayoutSkin::Kind::Texture && e.setTexture) {
      std::shared_ptr<display::Texture> t;
      if (textureLookup && !skin.texture.empty()) t = textureLookup(skin.texture);
      // An empty texture name is no error: null goes on to setTexture. A name that is given but
      // not found leaves the control's texture as it was.
      if (!t && !skin.texture.empty()) {
        trace("layout " + ctx.view + ": no texture \"" + skin.texture + "\" for " + where);
        continue;
      }
      e.setTexture(*control, std::move(t), skin.texture);
    } else if (e.setSkin) {
      if (auto obj = makeSkin(skin, where, ctx)) e.setSkin(*control, std::move(obj));
    }
  }
  for (const auto& [attr, fnName] : node.functions) {
    auto f = mStateFunctions.find(fnName);
    if (f == mStateFunctions.end() || !kind->setStateFunction) {
      trace("layout " + ctx.view + ": no state function \"" + fnName + "\" for " + who);
      continue;
    }
    kind->setStateFunction(*control, attr, f->second());
  }
  // Runs before the properties below, so a value the layout gives overrides the styler's.
  if (auto st = mStylers.find(node.kind); st != mStylers.end() && st->second)
    st->second(*control, node);
  double w = 0, h = 0;
  for (const auto& [prop, value] : node.props) {
    auto entry = kind->props.find(prop);
    if (entry == kind->props.end() || !entry->second.set) {
      trace("layout " + ctx.view + ": " + node.kind + " has no property \"" + prop + "\" (" + who +
            ")");
      continue;
    }
    // Held back so that setSize gets both axes in one call, whatever order the properties come in.
    // A value that is not a finite number counts as 0, the same as one not given.
    if (prop == "width" || prop == "height") {
      const double* d = std::get_if<double>(&value);
      double v = d && std::isfinite(*d) ? *d : 0;
      (prop == "width" ? w : h) = v;
      continue;
    }
    entry->second.set(*control, value);
  }
  // With only a width of 100 this passes 100 and 0; with neither axis the control keeps the size
  // it has.
  if ((w > 0 || h > 0) && kind->setSize) kind->setSize(*control, w, h);
  for (const auto& [subName, entries] : node.sub) {
    auto sub = kind->subObjects.find(subName);
    if (sub == kind->subObjects.end()) {
      trace("layout " + ctx.view + ": " + node.kind + " has no part \"" + subName + "\" (" + who +
            ")");
      continue;
    }
    for (const auto& [key, value] : entries) sub->second(*control, key, value);
  }
  if (auto* radio = dynamic_cast<Radio*>(control.get())) {
    const std::string* named = radio->extra<std::string>("toggleGroup");
    std::string group = named ? *named : std::string();
    if (!group.empty()) {
      auto& g = ctx.groups[group];
      // The first radio that names a group creates it, and later ones in the same build join it.
      if (!g) g = std::make_shared<ToggleGroup>();
      radio->setToggleGroup(g);
    }
  }
  // A kind may take its children in an inner container instead of the control itself.
  display::Container& parent = kind->childParent ? kind->childParent(*control) : *control;
  // Each child is finished, its own layout included, before it is added and before this control is
  // laid out. One that could not be built is left out and its siblings still go in.
  for (const auto& childNode : node.children)
    if (auto child = buildNode(childNode, ctx)) parent.addChild(child);
  if (asControl) {
    asControl->layoutSuspended = false;
    asControl->invalidate();
  }
  return control;
}

std::vector<std::string> LayoutBuilder::textureNames(const LayoutObject& layout) {
  std::vector<std::string> names;
  // Drops repeats, while the vector keeps the order of first appearance.
  std::set<std::string> seen;
  std::vector<const LayoutObject*> stack{&layout};
  while (!stack.empty()) {
    const LayoutObject* n = stack.back();
    stack.pop_back();
    for (const auto& [prop, skin] : n->skins)
      if (!skin.texture.empty() && seen.insert(skin.texture).second) names.push_back(skin.texture);
    // Children in document order: pushed last to first.
    for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(&*it);
  }
  return names;
}

std::any LayoutBuilder::textFormat(const std::string& name) {
  if (auto f = display::TextFormatRegistry::shared().find(name)) return *f;
  // The empty any fails the cast in the textFormat setter of subSetter, so the control keeps its
  // format.
  trace("layout: no text format \"" + name + "\"");
  return {};
}

// Splits the text at the first colon into a kind and numbers parted by commas or spaces.
// "glow:0xffcc00,4,2" gives "glow" with 16763904, 4 and 2, since strtod reads hexadecimal too;
// without a colon the whole text is the kind.
std::shared_ptr<display::Filter> LayoutBuilder::parseFilter(const std::string& text) {
  auto colon = text.find(':');
  const std::string kind = text.substr(0, colon);
  std::vector<double> args;
  if (colon != std::string::npos) {
    const char* p = text.c_str() + colon + 1;
    while (*p) {
      char* end = nullptr;
      double v = std::strtod(p, &end);
      // Nothing was read, so parsing ends here; p would not move and the loop would never finish.
      // Numbers read before this point are kept, and missing ones take the fallbacks below.
      if (end == p) break;
      args.push_back(v);
      p = end;
      while (*p == ',' || *p == ' ') ++p;
    }
  }
  auto arg = [&](size_t i, double fallback) { return i < args.size() ? args[i] : fallback; };
  if (kind == "grey") {
    auto f = std::make_shared<display::ColorMatrixFilter>();
    f->adjustGrey();
    return f;
  }
  if (kind == "brightness" || kind == "contrast" || kind == "saturation" || kind == "hue") {
    auto f = std::make_shared<display::ColorMatrixFilter>();
    const double v = arg(0, 0);
    if (kind == "brightness") f->adjustBrightness(v);
    if (kind == "contrast") f->adjustContrast(v);
    if (kind == "saturation") f->adjustSaturation(v);
    if (kind == "hue") f->adjustHue(v);
    return f;
  }
  if (kind == "glow") {
    // Kept as a double until its range is checked, because converting a negative or too large
    // value to uint32_t is undefined. Out of range gives the default colour.
    const double color = arg(0, 0xffff00);
    return std::make_shared<display::GlowFilter>(
        color >= 0 && color <= 0xffffff ? static_cast<uint32_t>(color) : 0xffff00u, 1, arg(1, 4),
        arg(2, 2));
  }
  trace("layout: unknown filter \"" + text + "\"");
  return nullptr;
}

}  // namespace platform::ui
