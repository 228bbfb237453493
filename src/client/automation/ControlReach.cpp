/*
 * Finds a named control on a screen and tells whether a touch at its centre would land on it. The
 * checks run in order, and the first that fails writes the problem and returns, so later ones can
 * rely on a control that is on the stage and has a size. The hit test comes last; a problem left
 * unset means the touch arrives.
 */
#include "client/automation/ControlReach.h"

#include <cmath>
#include <cstdio>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"

namespace quorvel::automation {
using platform::display::DisplayObject;

namespace {

std::string pointText(const platform::display::Point& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

// What took the touch instead: its type and name, and the screen it is on.
std::string describe(DisplayObject* hit) {
  // typeid on the object itself gives its actual class, so hit must not be null here.
  std::string what = view::ViewBindings::typeName(typeid(*hit));
  if (!hit->name.empty()) what += " \"" + hit->name + "\"";
  // The climb starts at the object itself, so the nearest enclosing view is named, even when the
  // hit is that view.
  for (DisplayObject* o = hit; o; o = o->parent())
    if (auto* screen = dynamic_cast<view::View*>(o))
      return what + " of view \"" + screen->name + "\"";
  return what;
}

}  // namespace

ControlReach ControlReach::find(platform::display::Stage& stage,
                                const platform::display::Container& screen,
                                const std::string& name) {
  ControlReach r;
  r.control = screen.findChild(name);
  if (!r.control) {
    r.problem = "no control \"" + name + "\"";
    return r;
  }
  if (r.control->stage() != &stage) {
    r.problem = "control \"" + name + "\" is not on the stage";
    return r;
  }
  const auto bounds = r.control->getBounds(&stage);
  if (bounds.empty()) {
    r.problem = "control \"" + name + "\" has no size";
    return r;
  }
  // The centre in stage coordinates: bounds at (100, 40) of size 60 x 20 give (130, 50). After an
  // earlier failure this point is not set.
  r.at = {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
  if (auto* button = dynamic_cast<platform::ui::Button*>(r.control.get());
      button && !button->isEnabled()) {
    r.problem = "control \"" + name + "\" is disabled";
    return r;
  }
  if (auto* input = dynamic_cast<platform::ui::TextInput*>(r.control.get());
      input && !input->isEnabled()) {
    r.problem = "control \"" + name + "\" is disabled";
    return r;
  }
  DisplayObject* hit = stage.hitTest(r.at);
  auto* own = dynamic_cast<platform::display::Container*>(r.control.get());
  // A hit on something inside the control counts as reaching it, such as a label in a button. A
  // control that is no container must be hit itself.
  if (hit != r.control.get() && !(hit && own && own->contains(hit))) {
    r.problem = "a touch at " + pointText(r.at) + " on control \"" + name + "\" reaches " +
                (hit ? describe(hit) : std::string("nothing")) + " instead";
  }
  return r;
}

}  // namespace quorvel::automation
