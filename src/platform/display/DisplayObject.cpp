/*
 * Holds what display objects share: their place in the tree, the matrices and bounds that follow
 * from it, the state they draw with, their transition and their tween table. Nothing derived is
 * cached: matrices are built from the public fields on each call, and stage, root and conversions
 * between spaces walk the mParent pointers, so a changed field counts at once and a deep tree
 * costs more.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/RenderSink.h"
#include "platform/display/Stage.h"

namespace platform::display {

DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const { return root()->asStage(); }

// An object without a parent is its own root, so the result is never null; stage() relies on that
// and gives null when the top is no stage.
DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->mParent) o = o->mParent;
  return const_cast<DisplayObject*>(o);
}

// The parent may hold the last reference, so a caller that needs the object afterwards must keep
// its own.
void DisplayObject::removeFromParent(bool dispose) {
  if (mParent)
    mParent->removeChild(this, dispose);
  else if (dispose)
    this->dispose();
}

// Measured in the parent's space, so rotation counts: an object 100 by 50 given a quarter turn is
// about 50 wide.
double DisplayObject::width() const { return getBounds(mParent).width; }
double DisplayObject::height() const { return getBounds(mParent).height; }

// Works from the unscaled size: width 200 on local bounds 100 wide gives scaleX 2, whatever it was
// before. With no local width there is nothing to divide by, and the scale stays.
void DisplayObject::setWidth(double w) {
  Rect b = localBounds();
  if (b.width != 0) scaleX = w / b.width;
}

void DisplayObject::setHeight(double h) {
  Rect b = localBounds();
  if (b.height != 0) scaleY = h / b.height;
}

Matrix DisplayObject::transformationMatrix() const {
  Matrix m;
  // Most objects are not turned: no cosine to work out.
  const double cosR = rotation == 0 ? 1 : std::cos(rotation);
  const double sinR = rotation == 0 ? 0 : std::sin(rotation);
  m.a = scaleX * cosR;
  m.b = scaleX * sinR;
  m.c = -scaleY * sinR;
  m.d = scaleY * cosR;
  // Shifts so that the pivot lands on x, y: with x 100, pivotX 10, scaleX 2 and no rotation, tx is
  // 80, and local 10 goes to 80 + 20 = 100.
  m.tx = x - pivotX * m.a - pivotY * m.c;
  m.ty = y - pivotX * m.b - pivotY * m.d;
  return m;
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* targetSpace) const {
  if (targetSpace == this) return {};
  Matrix toRoot;
  for (const DisplayObject* o = this; o; o = o->mParent) {
    // Tested before multiplying, so the target's own matrix stays out. With a null target the walk
    // runs through the root and includes the root's matrix.
    if (o == targetSpace) return toRoot;
    toRoot = o->transformationMatrix() * toRoot;
  }
  // The detour below needs both objects in one tree; the root's matrix is in both factors and
  // cancels out.
  if (!targetSpace) return toRoot;
  // targetSpace is not an ancestor: go through the common root.
  return targetSpace->transformationMatrixTo(nullptr).inverted() * toRoot;
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  return transformationMatrixTo(targetSpace).transformRect(localBounds());
}

Point DisplayObject::localToGlobal(Point p) const {
  return transformationMatrixTo(nullptr).transform(p.x, p.y);
}

Point DisplayObject::globalToLocal(Point p) const {
  return transformationMatrixTo(nullptr).inverted().transform(p.x, p.y);
}

DisplayObject* DisplayObject::hitTest(Point local) {
  if (!visible || !takesTouches() || mDisposed) return nullptr;
  return localBounds().contains(local.x, local.y) ? this : nullptr;
}

void DisplayObject::startTransition(std::shared_ptr<ObjectTransition> transition) {
  cutTransition();
  mTransition = std::move(transition);
}

// Compared by identity: a transition that reports its end after another took its place must not
// remove the new one.
void DisplayObject::endTransition(const ObjectTransition* transition) {
  if (transition && mTransition.get() == transition) mTransition.reset();
}

// The local pointer also keeps the transition alive until its cut() returns.
void DisplayObject::cutTransition() {
  // Taken off first: cutting may start another or end this one.
  if (auto old = std::move(mTransition)) old->cut(*this);
}

// Alpha multiplies down the tree, 0.5 under 0.5 giving 0.25, while an own blend mode or filter
// replaces the inherited one. The filter is passed as a plain pointer, so its owner must outlive
// the state.
RenderState DisplayObject::stateUnder(const RenderState& parentState) const {
  RenderState s;
  s.world = parentState.world * transformationMatrix();
  s.alpha = parentState.alpha * alpha;
  s.blend = blendMode == BlendMode::Auto ? parentState.blend : blendMode;
  s.filter = filter ? filter.get() : parentState.filter;
  return s;
}

void DisplayObject::render(RenderSink&, const RenderState&) {}

void DisplayObject::dispose() {
  mDisposed = true;
  removeEventListeners();
}

EventDispatcher* DisplayObject::bubbleParent() const { return mParent; }

// The chain only holds references; dispatchEvent does the walk. Objects not owned by a shared
// pointer cannot be held and are left out of it.
void DisplayObject::dispatchBubbling(Event& event) {
  if (!event.bubbles()) {
    dispatchEvent(event);
    return;
  }
  // Keep the whole chain alive: a listener may take objects off the tree.
  std::vector<std::shared_ptr<DisplayObject>> chain;
  for (DisplayObject* o = this; o; o = o->mParent) {
    auto p = o->weak_from_this().lock();
    if (p) chain.push_back(std::move(p));
  }
  dispatchEvent(event);
}

const TweenProperties& DisplayObject::classTweenProperties() {
  using T = DisplayObject;
  // Built on the first call and shared from then on. "scale" reads scaleX alone but writes both:
  // scales 2 and 3 read as 2. "width" and "height" go through the setters, so tweening them
  // changes the scale.
  static const TweenProperties table(
      "DisplayObject", nullptr,
      {
          TweenProperties::field("x", &T::x),
          TweenProperties::field("y", &T::y),
          TweenProperties::field("scaleX", &T::scaleX),
          TweenProperties::field("scaleY", &T::scaleY),
          TweenProperties::accessor<T>(
              "scale", [](const T& o) { return o.scaleX; }, &T::setScale),
          TweenProperties::field("rotation", &T::rotation),
          TweenProperties::field("alpha", &T::alpha),
          TweenProperties::field("pivotX", &T::pivotX),
          TweenProperties::field("pivotY", &T::pivotY),
          TweenProperties::accessor<T>("width", &T::width, &T::setWidth),
          TweenProperties::accessor<T>("height", &T::height, &T::setHeight),
      });
  return table;
}

}  // namespace platform::display
