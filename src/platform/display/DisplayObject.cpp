#include "platform/display/DisplayObject.h"

#include <cmath>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/RenderSink.h"
#include "platform/display/Stage.h"

namespace platform::display {

DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(root()); }

DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->mParent) o = o->mParent;
  return const_cast<DisplayObject*>(o);
}

void DisplayObject::removeFromParent(bool dispose) {
  if (mParent)
    mParent->removeChild(this, dispose);
  else if (dispose)
    this->dispose();
}

double DisplayObject::width() const { return getBounds(mParent).width; }
double DisplayObject::height() const { return getBounds(mParent).height; }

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
  double cosR = std::cos(rotation), sinR = std::sin(rotation);
  m.a = scaleX * cosR;
  m.b = scaleX * sinR;
  m.c = -scaleY * sinR;
  m.d = scaleY * cosR;
  m.tx = x - pivotX * m.a - pivotY * m.c;
  m.ty = y - pivotX * m.b - pivotY * m.d;
  return m;
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* targetSpace) const {
  if (targetSpace == this) return {};
  Matrix toRoot;
  for (const DisplayObject* o = this; o; o = o->mParent) {
    if (o == targetSpace) return toRoot;
    toRoot = o->transformationMatrix() * toRoot;
  }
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
  if (!visible || !touchable || mDisposed) return nullptr;
  return localBounds().contains(local.x, local.y) ? this : nullptr;
}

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

bool DisplayObject::getTweenProperty(const std::string& n, double& v) const {
  if (n == "x") v = x;
  else if (n == "y") v = y;
  else if (n == "scaleX") v = scaleX;
  else if (n == "scaleY") v = scaleY;
  else if (n == "scale") v = scaleX;
  else if (n == "alpha") v = alpha;
  else if (n == "rotation") v = rotation;
  else if (n == "pivotX") v = pivotX;
  else if (n == "pivotY") v = pivotY;
  else if (n == "width") v = width();
  else if (n == "height") v = height();
  else return false;
  return true;
}

bool DisplayObject::setTweenProperty(const std::string& n, double v) {
  if (n == "x") x = v;
  else if (n == "y") y = v;
  else if (n == "scaleX") scaleX = v;
  else if (n == "scaleY") scaleY = v;
  else if (n == "scale") scaleX = scaleY = v;
  else if (n == "alpha") alpha = v;
  else if (n == "rotation") rotation = v;
  else if (n == "pivotX") pivotX = v;
  else if (n == "pivotY") pivotY = v;
  else if (n == "width") setWidth(v);
  else if (n == "height") setHeight(v);
  else return false;
  return true;
}

}  // namespace platform::display
