/*
 * Maps between window pixels and stage units and carries each touch from first contact to its end.
 * A Began touch is hit tested and its target is stored weakly under the touch id. Later phases
 * look that entry up instead of testing again, so a drag stays with its object after leaving it;
 * ids without an entry are dropped.
 */
#include "platform/display/Stage.h"

namespace platform::display {

Point Stage::windowToStage(double wx, double wy) const {
  return stageToWindow().inverted().transform(wx, wy);
}

Matrix Stage::stageToWindow() const {
  Matrix m;
  // An axis without a positive stage or viewport size gets scale 1, which keeps the matrix
  // invertible for windowToStage(). A 1600 wide viewport over an 800 wide stage gives 2.
  double sx = mStageWidth > 0 && mViewport.width > 0 ? mViewport.width / mStageWidth : 1;
  double sy = mStageHeight > 0 && mViewport.height > 0 ? mViewport.height / mStageHeight : 1;
  m.a = sx;
  m.d = sy;
  m.tx = mViewport.x;
  m.ty = mViewport.y;
  return m;
}

DisplayObject* Stage::hitTest(Point local) {
  if (!visible || !takesTouches()) return nullptr;
  if (auto* hit = Container::hitTest(local)) return hit;
  if (local.x >= 0 && local.y >= 0 && local.x < mStageWidth && local.y < mStageHeight) return this;
  return nullptr;
}

const Touch* TouchEvent::getTouch(const DisplayObject* target,
                                  std::optional<TouchPhase> phase) const {
  for (const auto& t : mTouches) {
    if (phase && t.phase != *phase) continue;
    for (const DisplayObject* o = t.target; o; o = o->parent())
      if (o == target) return &t;
  }
  return nullptr;
}

bool Stage::retargetTouch(int64_t id, const std::shared_ptr<DisplayObject>& target) {
  auto it = mTouches.find(id);
  if (it == mTouches.end() || !target) return false;
  it->second.target = target;
  return true;
}

void Stage::processTouch(int64_t id, TouchPhase phase, double sx, double sy, int64_t timeMs) {
  std::shared_ptr<DisplayObject> target;
  double px = sx, py = sy;
  if (phase == TouchPhase::Began) {
    DisplayObject* hit = hitTest({sx, sy});
    if (!hit) return;
    target = hit->weak_from_this().lock();
    if (!target) return;
    mTouches[id] = {target, sx, sy};
  } else {
    auto it = mTouches.find(id);
    if (it == mTouches.end()) return;
    target = it->second.target.lock();
    px = it->second.x;
    py = it->second.y;
    // The entry is updated before the dispatch and even when the target is gone, so listeners of
    // an ended touch no longer find it in activeTouches().
    if (phase == TouchPhase::Ended)
      mTouches.erase(it);
    else
      it->second.x = sx, it->second.y = sy;
    if (!target || target->disposed()) return;
  }
  Touch t;
  t.id = id;
  t.phase = phase;
  t.globalX = sx;
  t.globalY = sy;
  t.previousGlobalX = px;
  t.previousGlobalY = py;
  t.timestampMs = timeMs;
  // The event holds a raw pointer; the local shared_ptr keeps the target alive through the
  // dispatch.
  t.target = target.get();
  TouchEvent e({t});
  target->dispatchBubbling(e);
}

}  // namespace platform::display
