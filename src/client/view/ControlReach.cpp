#include "client/view/ControlReach.h"

#include <cstdio>
#include <vector>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view {
using platform::display::DisplayObject;

namespace {

std::string pointText(const platform::display::Point& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

// What took the touch instead: its type and name, and the screen it is on.
std::string describe(DisplayObject* hit) {
  std::string what = ViewBindings::typeName(typeid(*hit));
  if (!hit->name.empty()) what += " \"" + hit->name + "\"";
  for (DisplayObject* o = hit; o; o = o->parent())
    if (auto* screen = dynamic_cast<View*>(o)) return what + " of view \"" + screen->name + "\"";
  return what;
}

// Every descendant of that name, the nearest the top first (breadth first,
// each level in child order), as Container::findChild looks.
std::vector<std::shared_ptr<DisplayObject>> named(const platform::display::Container& root,
                                                  const std::string& name) {
  std::vector<std::shared_ptr<DisplayObject>> found;
  std::vector<const platform::display::Container*> level{&root};
  while (!level.empty()) {
    std::vector<const platform::display::Container*> next;
    for (const auto* c : level)
      for (const auto& child : c->children()) {
        if (child->name == name) found.push_back(child);
        if (auto* sub = dynamic_cast<const platform::display::Container*>(child.get()))
          next.push_back(sub);
      }
    level = std::move(next);
  }
  return found;
}

// One control: where its centre is, and what keeps a touch there from it.
ControlReach reach(platform::display::Stage& stage, std::shared_ptr<DisplayObject> control,
                   const std::string& name) {
  ControlReach r;
  r.control = std::move(control);
  if (r.control->stage() != &stage) {
    r.problem = "control \"" + name + "\" is not on the stage";
    return r;
  }
  const auto bounds = r.control->getBounds(&stage);
  if (bounds.empty()) {
    r.problem = "control \"" + name + "\" has no size";
    return r;
  }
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
  r.hit = hit;
  auto* own = dynamic_cast<platform::display::Container*>(r.control.get());
  bool reaches = hit && (hit == r.control.get() || (own && own->contains(hit)));
  // A control that takes no touches of its own (a tile's label, a radio
  // button drawn on a list row) is tapped through the object it is part of.
  if (hit && !reaches && !r.control->touchable) {
    auto* asContainer = dynamic_cast<platform::display::Container*>(hit);
    reaches = asContainer && asContainer != &stage && asContainer->contains(r.control.get());
  }
  if (!reaches)
    r.problem = "a touch at " + pointText(r.at) + " on control \"" + name + "\" reaches " +
                (hit ? describe(hit) : std::string("nothing")) + " instead";
  return r;
}

}  // namespace

ControlReach ControlReach::of(platform::display::Stage& stage,
                              std::shared_ptr<DisplayObject> control, const std::string& name) {
  if (!control) {
    ControlReach r;
    r.problem = "no control \"" + name + "\"";
    return r;
  }
  return reach(stage, std::move(control), name);
}

ControlReach ControlReach::find(platform::display::Stage& stage,
                                const platform::display::Container& screen,
                                const std::string& name) {
  auto candidates = named(screen, name);
  if (candidates.empty()) {
    ControlReach r;
    r.problem = "no control \"" + name + "\"";
    return r;
  }
  // The first that a touch reaches; otherwise what keeps it from the first.
  ControlReach first;
  for (size_t i = 0; i < candidates.size(); ++i) {
    ControlReach r = reach(stage, candidates[i], name);
    if (r.reachable()) return r;
    if (i == 0) first = std::move(r);
  }
  return first;
}

}  // namespace quorvel::view
