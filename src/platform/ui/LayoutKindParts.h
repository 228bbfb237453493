#pragma once
// The parts control kinds are made of, for every file that registers a kind
// with the layout builder's table (the standard kinds, scrolling containers,
// lists): typed property entries over a setter of the control's class, the
// properties every kind has, and the sub-object entries of text parts.
#include <cmath>
#include <functional>
#include <string>

#include "platform/display/text/TextFormat.h"
#include "platform/ui/LayoutProperties.h"

namespace platform::ui::kindparts {

// The converted value as a number (0 unless a finite number), a flag, a text.
inline double num(const LayoutValue& v) {
  if (const double* d = std::get_if<double>(&v)) return std::isfinite(*d) ? *d : 0;
  return 0;
}
inline bool flag(const LayoutValue& v) {
  const bool* b = std::get_if<bool>(&v);
  return b && *b;
}
inline std::string text(const LayoutValue& v) {
  const std::string* s = std::get_if<std::string>(&v);
  return s ? *s : std::string();
}

template <typename T>
PropEntry number(void (*apply)(T&, double)) {
  PropEntry e;
  e.type = PropType::Number;
  e.set = [apply](DisplayObject& o, const LayoutValue& v) { apply(static_cast<T&>(o), num(v)); };
  return e;
}
template <typename T>
PropEntry boolean(void (*apply)(T&, bool)) {
  PropEntry e;
  e.type = PropType::Boolean;
  e.set = [apply](DisplayObject& o, const LayoutValue& v) { apply(static_cast<T&>(o), flag(v)); };
  return e;
}
template <typename T>
PropEntry string(void (*apply)(T&, const std::string&)) {
  PropEntry e;
  e.type = PropType::String;
  e.set = [apply](DisplayObject& o, const LayoutValue& v) { apply(static_cast<T&>(o), text(v)); };
  return e;
}
template <typename T>
PropEntry skin(void (*apply)(T&, DisplayObjectPtr)) {
  PropEntry e;
  e.type = PropType::DisplayObject;
  e.setSkin = [apply](DisplayObject& o, DisplayObjectPtr s) {
    apply(static_cast<T&>(o), std::move(s));
  };
  return e;
}

// Properties every kind has: x, y, alpha, rotation (degrees), scaleX, scaleY,
// pivotX, pivotY, width, height (to the kind's setSize), name, visible,
// touchable, and the "self" sub-object.
void addCommon(ControlKind& kind);

// Sub-object entries: textFormat (a TextFormat) goes to format; nativeFilter
// (a filter) to the object part gives (the control itself when null).
// embedFonts needs nothing: every text draws from the one font.
SubSetter subSetter(std::function<void(DisplayObject&, const display::TextFormat&)> format,
                    std::function<DisplayObject*(DisplayObject&)> part);

display::HAlign hAlign(const std::string& s);  // "left", "right", else centre
display::VAlign vAlign(const std::string& s);  // "top", "bottom", else middle

}  // namespace platform::ui::kindparts
