// The standard control kinds of the layout builder and their properties.
#include <cmath>

#include "platform/display/DisplayFramework.h"
#include "platform/display/filters/Filter.h"
#include "platform/display/text/TextFormat.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Check.h"
#include "platform/ui/GroupedList.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutKindParts.h"
#include "platform/ui/LayoutProperties.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Radio.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"

namespace platform::ui {
namespace {

using namespace kindparts;

// Serves both the "Sprite" and the "Panel" kind: the name is the only difference between them, and
// each makes a Panel, which the casts in the entries below rely on.
ControlKind panelKind(const std::string& name) {
  ControlKind k;
  k.name = name;
  k.make = [] { return std::make_shared<Panel>(); };
  addCommon(k);
  // The skin is moved on to the panel, so the entry keeps no hold on it once it has been applied.
  k.props["backgroundSkin"] =
      skin<Panel>([](Panel& p, DisplayObjectPtr s) { p.setBackgroundSkin(std::move(s)); });
  k.setSize = [](DisplayObject& o, double w, double h) { static_cast<Panel&>(o).setSize(w, h); };
  return k;
}

// T decides only what make creates. The entries all cast to Button without a check at run time, so
// T must be Button or a class derived from it, as Check and Radio are here. radioKind starts from
// this result and adds to it.
template <typename T>
ControlKind buttonKind(const std::string& name) {
  ControlKind k;
  k.name = name;
  k.make = [] { return std::make_shared<T>(); };
  addCommon(k);
  k.props["label"] = string<Button>([](Button& b, const std::string& v) { b.setLabel(v); });
  k.props["isEnabled"] = boolean<Button>([](Button& b, bool v) { b.setEnabled(v); });
  // This one and the offsets and gap below are plain fields of the button, while the label,
  // enabled and selected values go through setters.
  k.props["isToggle"] = boolean<Button>([](Button& b, bool v) { b.isToggle = v; });
  k.props["isSelected"] = boolean<Button>([](Button& b, bool v) { b.setSelected(v); });
  k.props["labelOffsetX"] = number<Button>([](Button& b, double v) { b.labelOffsetX = v; });
  k.props["labelOffsetY"] = number<Button>([](Button& b, double v) { b.labelOffsetY = v; });
  k.props["gap"] = number<Button>([](Button& b, double v) { b.gap = v; });
  PropEntry labelFactory;
  labelFactory.type = PropType::Function;
  // "null": the button shows no label.
  labelFactory.set = [](DisplayObject& o, const LayoutValue& v) {
    // Only the null value does anything here. A flag, number or text given as labelFactory leaves
    // the label as it was.
    if (std::holds_alternative<std::monostate>(v)) static_cast<Button&>(o).setLabel("");
  };
  k.props["labelFactory"] = labelFactory;
  // Pairs each layout property with the state key the button files the skin under. Two properties
  // may share a key: defaultSkin and upSkin both set "up", so an element that gives both sets that
  // state twice. A new row also creates an icon property, by the renaming in the loop below.
  static const std::pair<const char*, const char*> kSkins[] = {
      {"defaultSkin", "up"},
      {"upSkin", "up"},
      {"downSkin", "down"},
      {"hoverSkin", "hover"},
      {"disabledSkin", "disabled"},
      {"defaultSelectedSkin", "selectedUp"},
      {"selectedUpSkin", "selectedUp"},
      {"selectedDownSkin", "selectedDown"},
      {"selectedHoverSkin", "selectedHover"},
      {"selectedDisabledSkin", "selectedDisabled"},
  };
  for (const auto& [prop, state] : kSkins) {
    // A string of its own, which both lambdas below capture by value: they are stored in the kind
    // and run long after this loop has ended.
    std::string key = state;
    PropEntry s;
    s.type = PropType::DisplayObject;
    s.setSkin = [key](DisplayObject& o, DisplayObjectPtr obj) {
      static_cast<Button&>(o).setSkin(key, std::move(obj));
    };
    // The map takes a copy of the entry, so s can be given another setSkin below for the icon
    // without changing the skin property stored here.
    k.props[prop] = s;
    // The icons by state: defaultIcon, downIcon ... selectedDownIcon.
    std::string icon = prop;
    // Swaps the last four letters: "selectedDownSkin" has 16, so those from position 12 on are
    // replaced, giving "selectedDownIcon". Every property in kSkins must therefore end in "Skin";
    // a name of fewer than four letters would make the position wrap round and replace throw.
    icon.replace(icon.size() - 4, 4, "Icon");
    s.setSkin = [key](DisplayObject& o, DisplayObjectPtr obj) {
      static_cast<Button&>(o).setIcon(key, std::move(obj));
    };
    // The icon goes under the same state key as the skin, so "downSkin" and "downIcon" both belong
    // to "down".
    k.props[icon] = s;
  }
  // The format is handed to the button itself, while a filter needs the text object, which the
  // second function looks up.
  k.subObjects["label"] =
      subSetter([](DisplayObject& o,
                   const display::TextFormat& f) { static_cast<Button&>(o).setLabelFormat(f); },
                [](DisplayObject& o) -> DisplayObject* {
                  auto& b = static_cast<Button&>(o);
                  // The button may have no text field yet when a filter arrives. Setting the label
                  // again, with a single space in place of an empty text, is meant to bring the
                  // field into being before it is asked for; a label already given keeps its text.
                  if (!b.labelField()) b.setLabel(b.label().empty() ? " " : b.label());
                  return b.labelField();
                });
  k.setSize = [](DisplayObject& o, double w, double h) { static_cast<Button&>(o).setSize(w, h); };
  // Two attributes share this one setter. Only "stateToIconFunction" is compared, so any other
  // attribute name ends up as the skin function.
  k.setStateFunction = [](DisplayObject& o, const std::string& attr, StateSkinFunction fn) {
    auto& b = static_cast<Button&>(o);
    if (attr == "stateToIconFunction")
      b.setStateToIconFunction(std::move(fn));
    else
      b.setStateToSkinFunction(std::move(fn));
  };
  return k;
}

// A radio has all the properties, skins, icons and sub-objects of a button, since the kind is
// built by buttonKind first and then extended.
ControlKind radioKind() {
  ControlKind k = buttonKind<Radio>("Radio");
  // The group by name: the builder joins radios of one name within a tree.
  k.props["toggleGroup"] =
      string<Radio>([](Radio& r, const std::string& v) { r.extraData["toggleGroup"] = v; });
  return k;
}

// As with buttonKind, T is used only by make, and the entries cast to Label, so T must be Label or
// derive from it (TextArea here). Both kinds share one set of properties.
template <typename T>
ControlKind labelKind(const std::string& name) {
  ControlKind k;
  k.name = name;
  k.make = [] { return std::make_shared<T>(); };
  addCommon(k);
  // Plain and HTML text are separate properties with separate setters on the same label.
  k.props["text"] = string<Label>([](Label& l, const std::string& v) { l.setText(v); });
  k.props["htmlText"] = string<Label>([](Label& l, const std::string& v) { l.setHtmlText(v); });
  k.props["wordWrap"] = boolean<Label>([](Label& l, bool v) { l.setWordWrap(v); });
  k.props["padding"] = number<Label>([](Label& l, double v) { l.setPadding(v); });
  // Formats go through the label, but filters go to its inner field. That field is returned by
  // reference, so there is always an object to put the filter on.
  k.subObjects["text"] = subSetter(
      [](DisplayObject& o, const display::TextFormat& f) { static_cast<Label&>(o).setFormat(f); },
      [](DisplayObject& o) -> DisplayObject* { return &static_cast<Label&>(o).field(); });
  k.setSize = [](DisplayObject& o, double w, double h) { static_cast<Label&>(o).setSize(w, h); };
  return k;
}

// The input has two texts, what is typed and the prompt, each with its own property and its own
// format entry.
ControlKind textInputKind() {
  ControlKind k;
  k.name = "TextInput";
  k.make = [] { return std::make_shared<TextInput>(); };
  addCommon(k);
  using T = TextInput;
  k.props["text"] = string<T>([](T& t, const std::string& v) { t.setText(v); });
  k.props["prompt"] = string<T>([](T& t, const std::string& v) { t.setPrompt(v); });
  k.props["restrict"] = string<T>([](T& t, const std::string& v) { t.setRestrict(v); });
  // The limit is cut to a whole number, so 12.7 becomes 12. Anything not above 0, or from 1e9 up,
  // becomes 0. The test comes before the cast because converting a negative or too large double to
  // size_t is undefined.
  k.props["maxChars"] = number<T>(
      [](T& t, double v) { t.setMaxChars(v > 0 && v < 1e9 ? static_cast<size_t>(v) : 0); });
  k.props["displayAsPassword"] = boolean<T>([](T& t, bool v) { t.setDisplayAsPassword(v); });
  k.props["isEnabled"] = boolean<T>([](T& t, bool v) { t.setEnabled(v); });
  k.props["isEditable"] = boolean<T>([](T& t, bool v) { t.isEditable = v; });
  k.props["backgroundSkin"] =
      skin<T>([](T& t, DisplayObjectPtr s) { t.setBackgroundSkin(std::move(s)); });
  // No part is given for either text, so a filter on "text" or "prompt" applies to the whole input
  // rather than to one of its texts.
  k.subObjects["text"] = subSetter(
      [](DisplayObject& o, const display::TextFormat& f) { static_cast<T&>(o).setFormat(f); },
      nullptr);
  k.subObjects["prompt"] = subSetter(
      [](DisplayObject& o, const display::TextFormat& f) { static_cast<T&>(o).setPromptFormat(f); },
      nullptr);
  k.setSize = [](DisplayObject& o, double w, double h) { static_cast<T&>(o).setSize(w, h); };
  return k;
}

// The order of these lines does not set the order in which values are applied. The table and an
// element's properties are both maps sorted by name, in which "maximum" comes before "minimum" and
// "value" after both.
ControlKind sliderKind() {
  ControlKind k;
  k.name = "Slider";
  k.make = [] { return std::make_shared<Slider>(); };
  addCommon(k);
  using T = Slider;
  k.props["minimum"] = number<T>([](T& s, double v) { s.setMinimum(v); });
  k.props["maximum"] = number<T>([](T& s, double v) { s.setMaximum(v); });
  k.props["step"] = number<T>([](T& s, double v) { s.setStep(v); });
  k.props["value"] = number<T>([](T& s, double v) { s.setValue(v); });
  k.props["isEnabled"] = boolean<T>([](T& s, bool v) { s.setEnabled(v); });
  k.props["trackSkin"] = skin<T>([](T& s, DisplayObjectPtr o) { s.setTrackSkin(std::move(o)); });
  k.props["thumbSkin"] = skin<T>([](T& s, DisplayObjectPtr o) { s.setThumbSkin(std::move(o)); });
  k.setSize = [](DisplayObject& o, double w, double h) { static_cast<T&>(o).setSize(w, h); };
  return k;
}

// The range and value go through setters, while the four paddings are written straight into fields
// of the bar.
ControlKind progressKind() {
  ControlKind k;
  k.name = "ProgressBar";
  k.make = [] { return std::make_shared<ProgressBar>(); };
  addCommon(k);
  using T = ProgressBar;
  k.props["minimum"] = number<T>([](T& p, double v) { p.setMinimum(v); });
  k.props["maximum"] = number<T>([](T& p, double v) { p.setMaximum(v); });
  k.props["value"] = number<T>([](T& p, double v) { p.setValue(v); });
  k.props["paddingLeft"] = number<T>([](T& p, double v) { p.paddingLeft = v; });
  k.props["paddingRight"] = number<T>([](T& p, double v) { p.paddingRight = v; });
  k.props["paddingTop"] = number<T>([](T& p, double v) { p.paddingTop = v; });
  k.props["paddingBottom"] = number<T>([](T& p, double v) { p.paddingBottom = v; });
  k.props["backgroundSkin"] =
      skin<T>([](T& p, DisplayObjectPtr s) { p.setBackgroundSkin(std::move(s)); });
  k.props["fillSkin"] = skin<T>([](T& p, DisplayObjectPtr s) { p.setFillSkin(std::move(s)); });
  k.setSize = [](DisplayObject& o, double w, double h) { static_cast<T&>(o).setSize(w, h); };
  return k;
}

// Unlike the other skins here, the source can arrive in two forms, a bare texture or a finished
// display object, so its entry fills in both setTexture and setSkin.
ControlKind imageLoaderKind() {
  ControlKind k;
  k.name = "ImageLoader";
  k.make = [] { return std::make_shared<ImageLoader>(); };
  addCommon(k);
  using T = ImageLoader;
  PropEntry source;
  source.type = PropType::DisplayObject;
  // The texture's name, the last argument, is not needed to show it.
  source.setTexture = [](DisplayObject& o, std::shared_ptr<display::Texture> t,
                         const std::string&) { static_cast<T&>(o).setSource(std::move(t)); };
  // A source with a grid arrives as a skin image: show its texture.
  source.setSkin = [](DisplayObject& o, DisplayObjectPtr s) {
    auto& loader = static_cast<T&>(o);
    // Only the texture of an image is used, and the image object itself is not added to the
    // loader. The cast gives null both for a null skin and for an object of another class; the
    // next test tells the two apart, so a null skin changes nothing.
    if (auto* img = dynamic_cast<display::Image*>(s.get()))
      loader.setSource(img->texture());
    else if (s) {
      // Something that is not an image has no texture to take, so it is shown as a child of the
      // loader.
      loader.addChild(s);
    }
  };
  k.props["source"] = source;
  k.props["scaleContent"] = boolean<T>([](T& l, bool v) { l.scaleContent = v; });
  k.props["maintainAspectRatio"] = boolean<T>([](T& l, bool v) { l.maintainAspectRatio = v; });
  k.props["horizontalAlign"] =
      string<T>([](T& l, const std::string& v) { l.horizontalAlign = hAlign(v); });
  k.props["verticalAlign"] =
      string<T>([](T& l, const std::string& v) { l.verticalAlign = vAlign(v); });
  k.setSize = [](DisplayObject& o, double w, double h) { static_cast<T&>(o).setSize(w, h); };
  return k;
}

// The words must match exactly. An empty text, "auto" or "ON" all give Auto.
ScrollPolicy policy(const std::string& s) {
  return s == "on" ? ScrollPolicy::On : s == "off" ? ScrollPolicy::Off : ScrollPolicy::Auto;
}

// Scrolling containers run on the frame scheduler of the running display
// framework; without one they cannot be made (the builder traces it).
template <typename T>
ControlKind scrollKind(const std::string& name) {
  ControlKind k;
  k.name = name;
  // The return type is spelled out because one path returns nullptr and the other a pointer to T,
  // from which the compiler could not deduce a common type.
  k.make = []() -> std::shared_ptr<display::Container> {
    // Looked up each time a control is made, not when the kind is registered, so the table can be
    // filled before a display framework is running.
    auto* display = display::DisplayFramework::current();
    if (!display) return nullptr;
    // T must be ScrollContainer or derive from it, for the casts below, and must have a
    // constructor that takes the scheduler.
    return std::make_shared<T>(display->scheduler());
  };
  addCommon(k);
  using S = ScrollContainer;
  k.props["horizontalScrollPolicy"] =
      string<S>([](S& c, const std::string& v) { c.horizontalScrollPolicy = policy(v); });
  k.props["verticalScrollPolicy"] =
      string<S>([](S& c, const std::string& v) { c.verticalScrollPolicy = policy(v); });
  // The paging and dragging values are stored as given, with no range check here; a number that is
  // not finite has already become 0 in num.
  k.props["snapToPages"] = boolean<S>([](S& c, bool v) { c.snapToPages = v; });
  k.props["pageWidth"] = number<S>([](S& c, double v) { c.pageWidth = v; });
  k.props["pageHeight"] = number<S>([](S& c, double v) { c.pageHeight = v; });
  k.props["dragThreshold"] = number<S>([](S& c, double v) { c.dragThreshold = v; });
  k.props["elasticity"] = number<S>([](S& c, double v) { c.elasticity = v; });
  // Drawn under the scrolled content, at the view's size; the skin's name
  // stays in the extra data (the screen base asks whether there is one).
  k.props["backgroundSkin"] = skin<S>([](S& c, DisplayObjectPtr s) {
    // Without a skin there is nothing to size or add, and the container stays as it is.
    if (!s) return;
    s->touchable = false;
    // The view's size at this moment. An element's width and height come after its skins, and
    // setSize below then stretches the background again.
    setDisplaySize(*s, c.viewWidth(), c.viewHeight());
    // Index 0 puts it beneath the content layer, and setSize below finds it again by that place.
    c.addChildAt(s, 0);
  });
  k.setSize = [](DisplayObject& o, double w, double h) {
    auto& c = static_cast<S&>(o);
    c.setSize(w, h);
    // The background, when there is one, is the bottom child that is not the content.
    if (c.numChildren() > 1 && c.getChildAt(0) != c.content())
      setDisplaySize(*c.getChildAt(0), w, h);
  };
  // An element's children go into the content layer so that they scroll with it; added to the
  // container itself they would sit beside that layer and its background.
  k.childParent = [](display::Container& c) -> display::Container& {
    return *static_cast<S&>(c).content();
  };
  return k;
}

}  // namespace

// Kind names must differ, since a later kind replaces an earlier one of the same name. Order
// matters if two kinds give one property different types: the type registered first stays the one
// the conversion uses, and the later one is only traced.
void registerStandardKinds(LayoutProperties& t) {
  t.addKind(panelKind("Sprite"));
  t.addKind(panelKind("Panel"));
  t.addKind(buttonKind<Button>("Button"));
  t.addKind(buttonKind<Check>("Check"));
  t.addKind(radioKind());
  t.addKind(labelKind<Label>("Label"));
  t.addKind(labelKind<TextArea>("TextArea"));
  t.addKind(textInputKind());
  t.addKind(sliderKind());
  t.addKind(progressKind());
  t.addKind(imageLoaderKind());
  t.addKind(scrollKind<ScrollContainer>("ScrollContainer"));
  t.addKind(scrollKind<List>("List"));
  t.addKind(scrollKind<GroupedList>("GroupedList"));
  // More kinds register here, one line each, building their ControlKind with
  // LayoutKindParts.h.
}

}  // namespace platform::ui
