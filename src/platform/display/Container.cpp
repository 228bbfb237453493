/*
 * Keeps a tree of display objects in step with its parent links, and passes events, bounds,
 * touches and drawing down through it. Adding and removing go through addChildAt and
 * removeChildAt, which change mChildren and mParent together and send the events. Listeners may
 * change the tree while they run, so indexes are looked up again or children copied first.
 * Children are drawn from first to last and hit-tested from last to first, so the topmost one gets
 * the touch.
 */
#include "platform/display/Container.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/RenderSink.h"
#include "platform/display/Stage.h"

namespace platform::display {
namespace {
// Whether the object is the ancestor or one of its parents.
bool hasAncestor(const DisplayObject* object, const DisplayObject* ancestor) {
  // Starts at the object itself, so an object counts as its own ancestor.
  for (; object; object = object->parent())
    if (object == ancestor) return true;
  return false;
}

void broadcastTo(DisplayObject& o, const char* type) {
  // The object hears the event before its children. The copy below also keeps the children alive,
  // and one removed by a listener meanwhile still gets the event.
  o.dispatchEventWith(type);
  if (auto* c = o.asContainer()) {
    const auto span = c->children();
    const std::vector<DisplayObjectPtr> children(span.begin(),
                                                 span.end());  // listeners may change the tree
    for (auto& ch : children) broadcastTo(*ch, type);
  }
}
}  // namespace

Container::~Container() {
  // Children can outlive the container when others hold them; their parent pointer must not be
  // left pointing here.
  mChildren.forEach([](const DisplayObjectPtr& ch) { ch->mParent = nullptr; });
}

DisplayObjectPtr Container::addChild(DisplayObjectPtr child) {
  return addChildAt(std::move(child), numChildren());
}

DisplayObjectPtr Container::addChildAt(DisplayObjectPtr child, int index) {
  if (!child) throw std::invalid_argument("addChild: no child");
  if (child.get() == this) throw std::invalid_argument("addChild: an object cannot contain itself");
  // Its ancestor is met on the walk up from here, with no cast for the many
  // children that contain nothing.
  if (hasAncestor(this, child.get()))
    throw std::invalid_argument("addChild: an object cannot contain its ancestor");
  if (child->mParent == this) {
    // A child already here is only moved, without events, and its index is clamped instead of
    // refused; addChild thus brings it to the top.
    setChildIndex(child, std::min(index, numChildren() - 1));
    return child;
  }
  // Checked before the child leaves its old parent, so a refused call changes nothing. An index
  // equal to the count is allowed and appends.
  if (index < 0 || index > numChildren())
    throw std::out_of_range("addChildAt: index " + std::to_string(index) + " out of range");
  if (child->mParent) child->mParent->removeChild(child);
  mChildren.insert(static_cast<size_t>(index), child);
  // Set before the events, so listeners already see the new parent.
  child->mParent = this;
  child->dispatchEventWith(EVENT_ADDED);
  if (stage()) broadcastTo(*child, EVENT_ADDED_TO_STAGE);
  return child;
}

DisplayObjectPtr Container::removeChild(const DisplayObjectPtr& child, bool dispose) {
  return removeChild(child.get(), dispose);
}

DisplayObjectPtr Container::removeChild(DisplayObject* child, bool dispose) {
  int i = getChildIndex(child);
  if (i < 0) return nullptr;
  return removeChildAt(i, dispose);
}

DisplayObjectPtr Container::removeChildAt(int index, bool dispose) {
  if (index < 0 || index >= numChildren())
    throw std::out_of_range("removeChildAt: index " + std::to_string(index) + " out of range");
  // This hold keeps the child alive through the listeners and the erase. The events go out while
  // it is still attached, so listeners can reach its parent and stage.
  DisplayObjectPtr child = mChildren.at(static_cast<size_t>(index));
  child->dispatchEventWith(EVENT_REMOVED);
  if (stage()) broadcastTo(*child, EVENT_REMOVED_FROM_STAGE);
  // A listener may have moved the child already.
  if (int now = getChildIndex(child.get()); now >= 0) {
    mChildren.erase(static_cast<size_t>(now));
    child->mParent = nullptr;
  }
  if (dispose) child->dispose();
  return child;
}

// Takes the last child each time until none is left, so children added by listeners meanwhile go
// too.
void Container::removeChildren(bool dispose) {
  while (!mChildren.empty()) removeChildAt(numChildren() - 1, dispose);
}

void Container::removeChildren(int beginIndex, int endIndex, bool dispose) {
  if (beginIndex < 0)
    throw std::out_of_range("removeChildren: begin index " + std::to_string(beginIndex));
  // A negative or too large end means the last child: of five children, 2 and -1 remove indexes 2
  // to 4. An empty container gives -1 here and returns below.
  if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
  if (beginIndex > endIndex) return;
  // The range is taken first: a child that a listener has taken away
  // meanwhile is skipped, and no other child is taken in its place.
  std::vector<DisplayObjectPtr> range;
  range.reserve(static_cast<size_t>(endIndex - beginIndex + 1));
  for (int i = beginIndex; i <= endIndex; ++i) range.push_back(getChildAt(i));
  for (auto it = range.rbegin(); it != range.rend(); ++it) removeChild(it->get(), dispose);
}

DisplayObjectPtr Container::getChildAt(int index) const {
  // Negative indexes count from the end: of four children, -1 is index 3, while -5 is still
  // negative and gives null.
  if (index < 0) index += numChildren();
  if (index < 0 || index >= numChildren()) return nullptr;
  return mChildren.at(static_cast<size_t>(index));
}

DisplayObjectPtr Container::getChildByName(const std::string& n) const {
  for (size_t i = 0; i < mChildren.size(); ++i)
    if (mChildren.at(i)->name == n) return mChildren.at(i);
  return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
  // indexOf means something only for a child that holds() accepts, so both checks come first.
  if (!child || child->mParent != this || !mChildren.holds(*child)) return -1;
  return static_cast<int>(mChildren.indexOf(*child));
}

void Container::setChildIndex(const DisplayObjectPtr& child, int index) {
  int old = getChildIndex(child.get());
  if (old < 0) throw std::invalid_argument("setChildIndex: not a child");
  index = std::clamp(index, 0, numChildren() - 1);
  if (index == old) return;
  // The erase happens first, so index counts in the shortened list: moving A to 2 in A B C D
  // leaves B C D, then B C A D.
  mChildren.insert(static_cast<size_t>(index), mChildren.erase(static_cast<size_t>(old)));
}

bool Container::contains(const DisplayObject* d) const {
  for (; d; d = d->parent())
    if (d == this) return true;
  return false;
}

Rect Container::localBounds() const {
  Rect r;
  mChildren.forEach([&](const DisplayObjectPtr& c) { r = r.united(c->getBounds(this)); });
  if (clipRect) {  // what shows of the children
    // Children spanning 0 to 100 under a clip from 20 to 70 give x 20 and width 50; with no
    // overlap the bounds are empty.
    const double left = std::max(r.x, clipRect->x), top = std::max(r.y, clipRect->y);
    const double right = std::min(r.right(), clipRect->right());
    const double bottom = std::min(r.bottom(), clipRect->bottom());
    r = right > left && bottom > top ? Rect{left, top, right - left, bottom - top} : Rect{};
  }
  return r;
}

DisplayObject* Container::hitTest(Point local) {
  // Refuses for the whole subtree, so no child of such a container can be hit.
  if (!visible || !takesTouches() || disposed()) return nullptr;
  if (clipRect && !clipRect->contains(local.x, local.y)) return nullptr;
  for (int i = numChildren() - 1; i >= 0; --i) {
    auto& c = mChildren.at(static_cast<size_t>(i));
    Matrix m = c->transformationMatrix();
    // Squashed to a line or a point, it covers nothing (and has no inverse).
    if (m.a * m.d - m.b * m.c == 0) continue;
    // The inverse takes the point from this container's coordinates into the child's own.
    Point p = m.inverted().transform(local.x, local.y);
    if (auto* hit = c->hitTest(p)) return hit;
  }
  // The container itself is not a hit: a touch between its children passes through.
  return nullptr;
}

void Container::render(RenderSink& sink, const RenderState& parentState) {
  if (!visible || alpha <= 0 || disposed()) return;
  RenderState s = stateUnder(parentState);
  if (clipRect) sink.pushClip(s, *clipRect);
  mChildren.forEach([&](const DisplayObjectPtr& c) {
    // Hidden children are skipped here, so their render is not called.
    if (c->visible && c->alpha > 0) c->render(sink, s);
  });
  // Must match the pushClip above, or the clip would also cut whatever is drawn after this
  // container.
  if (clipRect) sink.popClip();
}

void Container::dispose() {
  mChildren.forEach([](const DisplayObjectPtr& c) {
    c->dispose();
    // Children held elsewhere live on, so their link is cut; no removal events are sent on this
    // path.
    c->mParent = nullptr;
  });
  mChildren.clear();
  DisplayObject::dispose();
}

void Container::broadcast(const char* type) { broadcastTo(*this, type); }

}  // namespace platform::display
