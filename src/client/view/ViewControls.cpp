// How a screen's declared controls meet its control tree: binding them by
// name, wiring what they report, and finding them again by member name.
#include <algorithm>
#include <deque>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/ViewBindings.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"

namespace quorvel::view {

namespace display = platform::display;

namespace {

// The declarations of one screen as a binding table.
class DeclaredBindings : public ViewBindings {
 public:
  // Every table built from this is a temporary used within one call, which matters because its
  // rows point back at the declarations.
  explicit DeclaredBindings(const std::vector<BoundControl*>& declared)
      : ViewBindings(rowsOf(declared)) {}
  using ViewBindings::resolve;
  using ViewBindings::trace;

 private:
  // Keeps one row per declaration in the same order, because bindControls pairs result i with
  // mBound[i]. The accepts callback holds the bare BoundControl pointer, so a declaration must
  // outlive the table.
  static std::vector<Row> rowsOf(const std::vector<BoundControl*>& declared) {
    std::vector<Row> rows;
    rows.reserve(declared.size());
    for (const BoundControl* b : declared)
      rows.push_back({b->layoutName(), typeName(b->type()), b->isPanel(),
                      [b](const display::DisplayObject& o) { return b->accepts(o); }});
    return rows;
  }
};

// The button named "Btn_Close" nearest the root (the root's own before one
// in a panel), anywhere in the tree.
std::shared_ptr<platform::ui::Button> findCloseButton(const display::Container& root) {
  // A first-in, first-out queue makes the search breadth-first: the root's children are all tested
  // before those of any panel, so a match directly under the root wins whatever the child order. A
  // child of that name that is no Button does not end the search, and is itself searched if it is
  // a container.
  std::deque<const display::Container*> level{&root};
  while (!level.empty()) {
    const display::Container* container = level.front();
    level.pop_front();
    for (const auto& child : container->children()) {
      if (child->name == "Btn_Close")
        if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(child)) return button;
      if (auto* inner = dynamic_cast<const display::Container*>(child.get()))
        level.push_back(inner);
    }
  }
  return nullptr;
}

}  // namespace

std::vector<BindingProblem> View::checkBindings(const display::Container& root) const {
  std::vector<BindingProblem> problems;
  DeclaredBindings(mBound).resolve(root, problems);
  return problems;
}

void View::bindControls() {
  std::vector<BindingProblem> problems;
  auto found = DeclaredBindings(mBound).resolve(*mControl, problems);
  for (size_t i = 0; i < mBound.size(); ++i) mBound[i]->assign(std::move(found[i]));
  DeclaredBindings::trace(name, problems);
  // Searched for apart from the table, so a close button is found even inside a panel that no
  // declaration names; null when the tree has none.
  mBtn_Close = findCloseButton(*mControl);
}

void View::unbindControls() {
  for (BoundControl* b : mBound) b->assign(nullptr);
  mBtn_Close.reset();
}

void View::wireControls() {
  // The root counts as wired from the start. The panels are all gathered before the second loop
  // asks isWired, so a button declared ahead of its panel is still recognised.
  std::vector<const display::Container*> wired{mControl.get()};
  for (const BoundControl* b : mBound) {
    const auto& object = b->object();
    if (!object) continue;
    if (b->wiresButtons()) {
      auto& panel = static_cast<display::Container&>(*object);
      initBtnTriggeredEvent(panel);
      wired.push_back(&panel);
    }
  }
  // Just the direct parent counts: a button one container deeper inside a wired panel is not
  // wired.
  auto isWired = [&](const display::DisplayObject& o) {
    return std::find(wired.begin(), wired.end(), o.parent()) != wired.end();
  };
  for (const BoundControl* b : mBound) {
    const auto& object = b->object();
    if (!object) continue;
    if (b->reports() == Reports::Changes) {
      mControlScope +=
          object->addEventListener(platform::ui::EVENT_CHANGE, [this, b](display::Event&) {
            // The count is read when the change fires, not when wiring, so silently() can mute
            // listeners already in place.
            if (mSilent == 0) b->report();
          });
    } else if (b->reports() == Reports::Taps && !isWired(*object)) {
      platform::runtime::trace("view " + name + ": button \"" + b->layoutName() +
                               "\" reports taps but its panel is not wired");
    }
  }
  // The close button closes the screen wherever the layout puts it.
  if (mBtn_Close && !isWired(*mBtn_Close)) {
    display::DisplayObject* target = mBtn_Close.get();
    mControlScope +=
        mBtn_Close->addEventListener(platform::ui::EVENT_TRIGGERED,
                                     [this, target](display::Event&) { onBtnTriggered(*target); });
    mControlScope += mBtn_Close->addEventListener(display::EVENT_TOUCH, [](display::Event& e) {
      if (auto* touch = dynamic_cast<display::TouchEvent*>(&e)) onBtnTouch(*touch);
    });
  }
}

// A count rather than a flag lets calls nest: an inner call takes mSilent from 1 to 2 and back to
// 1, so changes stay muted until the outer one ends. Restore's destructor lowers it even when fn
// throws.
void View::silently(const std::function<void()>& fn) {
  ++mSilent;
  struct Restore {
    int& count;
    ~Restore() { --count; }
  } restore{mSilent};
  fn();
}

void View::registerMember(std::string memberName,
                          std::function<display::DisplayObjectPtr()> getter) {
  mMembers.emplace_back(std::move(memberName), std::move(getter));
}

display::DisplayObjectPtr View::findMember(std::string_view memberName) const {
  // A registered member wins over a layout name, and one with an empty getter answers null without
  // looking further.
  for (const auto& [member, getter] : mMembers)
    if (member == memberName) return getter ? getter() : nullptr;
  // mBtn_Ok is looked up as Btn_Ok; a bare m, or a name without the prefix, leaves no layout name
  // to try.
  if (memberName.size() < 2 || memberName.front() != 'm') return nullptr;
  const std::string_view layoutName = memberName.substr(1);
  if (layoutName == "Btn_Close") return mBtn_Close;
  for (const BoundControl* b : mBound)
    if (b->layoutName() == layoutName) return b->object();
  return nullptr;
}

display::DisplayObjectPtr View::guideMember(std::string_view name) const {
  if (name.empty()) return nullptr;
  return findMember("m" + std::string(name));
}

}  // namespace quorvel::view
