/*
 * Supplies the default look of the controls a LayoutBuilder makes. One part fills a registry with
 * text formats under generated names; apply gives the builder stylers and state functions, which
 * fall back to skin() or the default format where a layout node brings nothing of its own. The
 * lambdas that need the theme hold a copy of it, so the theme object may go once apply returns,
 * but whatever its texture lookup refers to must last as long as they do.
 */
#include "platform/ui/QuorvelTheme.h"

#include "platform/display/Quad.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Scale9Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"

namespace platform::ui {

using display::TextFormat;

namespace {
// Light enough to read at 4.5 : 1 on every panel the theme pairs them with
// (red and brown lifted from their pure tones for that).
constexpr QuorvelTheme::Colour kColours[] = {
    {"白", 0xffffff}, {"绿", 0x00ff00}, {"红", 0xff4d4d}, {"黄", 0xffff00}, {"蓝", 0x3399ff},
    {"紫", 0xcc66ff}, {"橙", 0xff9900}, {"灰", 0x999999}, {"金", 0xffcc33}, {"棕", 0xc8915a},
};
// The skins body text sits on, and the text that sits on them.
constexpr QuorvelTheme::Surface kSurfaces[] = {
    {"panel_bg", true},   {"sys_window_bg", true}, {"chat_bg", true},     {"chat_text_bg", true},
    {"input_bg", true},   {"marquee_bg", true},    {"panel_ZhuCe", true}, {"panel_XieYi", true},
    {"btn_up", false},    {"btn_down", false},     {"chat_tab", false},   {"chat_tab_on", false},
    {"chat_send", false}, {"sys_title_bg", false},
};
}  // namespace

// Both spans view static tables, so they stay valid for the life of the program.
std::span<const QuorvelTheme::Colour> QuorvelTheme::colours() { return kColours; }
std::span<const QuorvelTheme::Surface> QuorvelTheme::surfaces() { return kSurfaces; }

void QuorvelTheme::registerTextFormats(display::TextFormatRegistry& registry) {
  struct Align {
    const char* name;
    display::HAlign align;
  };
  static constexpr Align kAligns[] = {{"", display::HAlign::Left},
                                      {"居中", display::HAlign::Center},
                                      {"居右", display::HAlign::Right}};
  // The even sizes of running text, and two of large figures.
  static constexpr int kSizes[] = {12, 14, 16, 18, 20, 22, 24, 26, 28,
                                   30, 32, 34, 36, 38, 40, 48, 54};
  // The loops nest in the order of the name's parts, and an empty string stands for a part left
  // out. They make 2 x 3 x 2 x 10 x 2 x 17 = 4080 formats, so one more colour adds 408 and one
  // more size 240. The item prefix changes the name alone, not the format.
  for (const char* item : {"", "物品"})
    for (const auto& a : kAligns)
      for (const char* digits : {"", "数字"})
        for (const auto& c : kColours)
          for (const char* bold : {"", "粗"})
            for (int size : kSizes) {
              TextFormat f;
              f.color = c.rgb;
              f.size = size;
              f.align = a.align;
              // Number formats are bold already, so "数字红粗-24" and "数字红-24" hold equal formats
              // under two names.
              f.bold = *digits != '\0' || *bold != '\0';
              registry.set(
                  std::string(item) + a.name + digits + c.name + bold + "-" + std::to_string(size),
                  f);
            }
}

TextFormat QuorvelTheme::defaultFormat() {
  TextFormat f;
  f.size = 20;
  f.color = 0xffffff;
  return f;
}

DisplayObjectPtr QuorvelTheme::skin(const std::string& texture, const char* grid, uint32_t fallback,
                                    double w, double h) const {
  // An empty lookup function counts as a texture not found; calling it would throw.
  if (auto t = mLookup ? mLookup(texture) : nullptr) {
    if (grid) {
      // A grid that does not parse falls through to the plain image below, so the texture is still
      // shown, stretched as a whole.
      if (auto g = Scale9Image::parseGrid(grid)) return std::make_shared<Scale9Image>(t, *g);
    }
    return std::make_shared<display::Image>(t);
  }
  // The width and height serve this quad alone; a found texture starts at its own size.
  return std::make_shared<display::Quad>(w, h, fallback);
}

StateSkinFunction QuorvelTheme::selectSkinFunction() const {
  // One frame per button, made on first need.
  auto frame = std::make_shared<DisplayObjectPtr>();
  // A copy, not this: the returned function may be called after the theme is gone.
  QuorvelTheme theme = *this;
  return [theme, frame](ButtonState state, bool selected) -> DisplayObjectPtr {
    // Selected wins over the state: a selected button keeps its frame in every state, while an
    // unselected one has it only when pressed. Both cases return the same object, so going from
    // pressed to selected builds nothing new.
    if (!selected && state != ButtonState::Down) return nullptr;
    if (!*frame) *frame = theme.skin("select", kButtonGrid, 0xffcc33, 100, 100);
    return *frame;
  };
}

StateSkinFunction QuorvelTheme::toggleIconFunction(const std::string& off,
                                                   const std::string& on) const {
  // The first of the pair is the icon for off, the second for on. The pair is shared by all copies
  // of the returned function, so each icon is made once, when its state is first asked for.
  auto icons = std::make_shared<std::pair<DisplayObjectPtr, DisplayObjectPtr>>();
  QuorvelTheme theme = *this;
  return [theme, icons, off, on](ButtonState, bool selected) -> DisplayObjectPtr {
    auto& slot = selected ? icons->second : icons->first;
    if (!slot)
      slot = theme.skin(selected ? on : off, nullptr, selected ? 0x33dd33 : 0x666666, 32, 32);
    return slot;
  };
}

void QuorvelTheme::styleButton(Button& b) const {
  struct State {
    const char* key;
    const char* texture;
    uint32_t fallback;
  };
  static constexpr State kStates[] = {{"up", "btn_up", 0x8a5a2b},
                                      {"down", "btn_down", 0x6b4220},
                                      {"disabled", "btn_disabled", 0x555555}};
  // Only empty states are filled: a button that came with a "down" skin keeps it and gets the
  // theme's "up" and "disabled".
  for (const auto& s : kStates)
    if (!b.skin(s.key)) b.setSkin(s.key, skin(s.texture, kButtonGrid, s.fallback, 120, 48));
  b.setLabelFormat(defaultFormat());
}

void QuorvelTheme::apply(LayoutBuilder& builder) const {
  const QuorvelTheme theme = *this;
  // What is registered is a maker of skin functions, not a skin function. Each call of it gives a
  // function with a frame of its own, which matters because a display object can stand under only
  // one parent at a time.
  builder.addStateFunction("select", [theme] { return theme.selectSkinFunction(); });
  // Nothing in any state: a toggle row framed by its skin function shows no
  // icon of its own (no radio dot, and no second frame).
  builder.addStateFunction("none", [] {
    return StateSkinFunction([](ButtonState, bool) -> DisplayObjectPtr { return nullptr; });
  });
  builder.addStateFunction("checkIcon",
                           [theme] { return theme.toggleIconFunction("chk_off", "chk_on"); });
  builder.addStateFunction("radioIcon",
                           [theme] { return theme.toggleIconFunction("radio_off", "radio_on"); });

  // A button without an up skin of the layout's (none given, or its texture
  // missing) and without a skin function takes the theme's skins; a layout
  // skin of another state stays.
  auto hasOwnSkin = [](const Button& b, const LayoutObject& node) {
    // The up skin is looked for on the button, the skin function on the node.
    return b.skin("up") || node.functions.count("stateToSkinFunction") != 0;
  };
  auto hasFormat = [](const LayoutObject& node, const char* part) {
    return node.sub.count(part) != 0;
  };
  builder.setStyler("Button",
                    [theme, hasOwnSkin, hasFormat](display::Container& c, const LayoutObject& n) {
                      // The cast is unchecked here and in the other stylers: each relies on the
                      // builder passing a control of the class that belongs to the kind it is
                      // registered for.
                      auto& b = static_cast<Button&>(c);
                      if (!hasOwnSkin(b, n)) theme.styleButton(b);
                      if (!hasFormat(n, "label")) b.setLabelFormat(defaultFormat());
                    });
  for (const char* kind : {"Check", "Radio"}) {
    // Settled here so that the styler captures a plain bool and compares no strings when it runs.
    const bool check = std::string(kind) == "Check";
    builder.setStyler(
        kind, [theme, check, hasFormat](display::Container& c, const LayoutObject& n) {
          auto& b = static_cast<Button&>(c);
          // A toggle drawn by skins of its own (a tab, a portrait) shows no box or dot.
          const bool ownIcon = n.functions.count("stateToIconFunction") != 0 || !n.skins.empty();
          if (!ownIcon)
            b.setStateToIconFunction(check ? theme.toggleIconFunction("chk_off", "chk_on")
                                           : theme.toggleIconFunction("radio_off", "radio_on"));
          if (!hasFormat(n, "label")) b.setLabelFormat(defaultFormat());
        });
  }
  for (const char* kind : {"Label", "TextArea"}) {
    builder.setStyler(kind, [hasFormat](display::Container& c, const LayoutObject& n) {
      if (!hasFormat(n, "text")) static_cast<Label&>(c).setFormat(defaultFormat());
    });
  }
  builder.setStyler("TextInput", [theme, hasFormat](display::Container& c, const LayoutObject& n) {
    auto& t = static_cast<TextInput&>(c);
    // The node is asked, not the control: an entry under this name is enough to keep the theme's
    // skin off. The progress bar and slider stylers below decide in the same way.
    if (!n.skins.count("backgroundSkin"))
      t.setBackgroundSkin(theme.skin("input_bg", kButtonGrid, 0x222222, 200, 40));
    // The text keeps clear of the field's sunk rim.
    t.setPaddingSides(kInputMargin);
    if (!hasFormat(n, "text")) t.setFormat(defaultFormat());
    if (!hasFormat(n, "prompt")) {
      TextFormat p = defaultFormat();
      // Grey sets the prompt apart from typed text, which is white by default; size and font
      // settings stay those of the default format.
      p.color = 0x999999;
      t.setPromptFormat(p);
    }
  });
  builder.setStyler("ProgressBar", [theme](display::Container& c, const LayoutObject& n) {
    auto& p = static_cast<ProgressBar&>(c);
    if (!n.skins.count("backgroundSkin"))
      p.setBackgroundSkin(theme.skin("prg_bg", kButtonGrid, 0x333333, 200, 24));
    if (!n.skins.count("fillSkin"))
      p.setFillSkin(theme.skin("prg_fill", kButtonGrid, 0x33dd33, 200, 24));
  });
  builder.setStyler("Slider", [theme](display::Container& c, const LayoutObject& n) {
    auto& s = static_cast<Slider&>(c);
    if (!n.skins.count("trackSkin"))
      s.setTrackSkin(theme.skin("slider_track", kButtonGrid, 0x444444, 200, 12));
    // Without a grid the thumb is a plain image, or a 24 by 24 quad when its texture is not found.
    if (!n.skins.count("thumbSkin"))
      s.setThumbSkin(theme.skin("slider_thumb", nullptr, 0xdddddd, 24, 24));
  });
}

}  // namespace platform::ui
