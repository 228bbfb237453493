/*
 * Supplies shared pieces for the table of control kinds: alignment words turned into enum values,
 * the properties common to display objects, and setters for a control's parts. addCommon fills a
 * kind's maps, which LayoutBuilder later searches by name as it builds an element.
 */
#include "platform/ui/LayoutKindParts.h"

#include "platform/display/filters/Filter.h"

namespace platform::ui::kindparts {

// A word other than "left" or "right", even a misspelt one, centres.
display::HAlign hAlign(const std::string& s) {
  return s == "left"    ? display::HAlign::Left
         : s == "right" ? display::HAlign::Right
                        : display::HAlign::Center;
}
display::VAlign vAlign(const std::string& s) {
  return s == "top"      ? display::VAlign::Top
         : s == "bottom" ? display::VAlign::Bottom
                         : display::VAlign::Middle;
}

// The returned function holds its own copies of both callables, and either may be empty. Without
// format, a text format is ignored; without part, the filter goes on the control itself. Unknown
// keys and values of the wrong type are dropped without a trace.
SubSetter subSetter(std::function<void(DisplayObject&, const display::TextFormat&)> format,
                    std::function<DisplayObject*(DisplayObject&)> part) {
  return [format, part](DisplayObject& o, const std::string& key, const std::any& value) {
    if (key == "textFormat") {
      if (const auto* f = std::any_cast<display::TextFormat>(&value)) {
        if (format) format(o, *f);
      }
    } else if (key == "nativeFilter") {
      const auto* f = std::any_cast<std::shared_ptr<display::Filter>>(&value);
      DisplayObject* target = part ? part(o) : &o;
      if (f && *f && target) target->filter = *f;
    }
  };
}

void addCommon(ControlKind& k) {
  k.props["x"] = number<DisplayObject>([](DisplayObject& o, double v) { o.x = v; });
  k.props["y"] = number<DisplayObject>([](DisplayObject& o, double v) { o.y = v; });
  k.props["alpha"] = number<DisplayObject>([](DisplayObject& o, double v) { o.alpha = v; });
  // Layouts give degrees and the object takes radians: 90 becomes about 1.571.
  k.props["rotation"] =
      number<DisplayObject>([](DisplayObject& o, double v) { o.rotation = v * M_PI / 180; });
  k.props["scaleX"] = number<DisplayObject>([](DisplayObject& o, double v) { o.scaleX = v; });
  k.props["scaleY"] = number<DisplayObject>([](DisplayObject& o, double v) { o.scaleY = v; });
  k.props["pivotX"] = number<DisplayObject>([](DisplayObject& o, double v) { o.pivotX = v; });
  k.props["pivotY"] = number<DisplayObject>([](DisplayObject& o, double v) { o.pivotY = v; });
  // Width and height go to the kind's setSize, together, after the skins.
  k.props["width"] = number<DisplayObject>([](DisplayObject&, double) {});
  // The empty setter is needed: LayoutBuilder reports a property without one as unknown before it
  // gets to its width and height case.
  k.props["height"] = number<DisplayObject>([](DisplayObject&, double) {});
  k.props["name"] =
      string<DisplayObject>([](DisplayObject& o, const std::string& v) { o.name = v; });
  k.props["visible"] = boolean<DisplayObject>([](DisplayObject& o, bool v) { o.visible = v; });
  k.props["touchable"] = boolean<DisplayObject>([](DisplayObject& o, bool v) { o.touchable = v; });
  k.subObjects["self"] = subSetter(nullptr, nullptr);
}

}  // namespace platform::ui::kindparts
