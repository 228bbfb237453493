/*
 * Runs one drag at a time, from startDrag to finish; mTouchId holds a value just while it lasts.
 * startDrag points the touch at mCatcher, whose listener feeds onTouch. Each move goes through
 * moveTo, which places the avatar, looks up the target under the finger and sends exit, enter or
 * move events. A target has to call acceptDrag to get the drop. finish closes the drag, whether
 * the touch ended or cancelDrag was called.
 */
#include "platform/ui/DragDropManager.h"

#include "platform/runtime/Trace.h"
#include "platform/ui/DragDropEvent.h"
#include "platform/ui/TouchCancel.h"

namespace platform::ui {

using display::DisplayObject;
using display::Point;

DragDropManager::DragDropManager(display::Stage& stage)
    : mStage(stage), mCatcher(std::make_shared<DisplayObject>()) {
  mCatcherSub = mCatcher->addEventListener(display::EVENT_TOUCH, [this](display::Event& e) {
    if (auto* te = dynamic_cast<display::TouchEvent*>(&e)) onTouch(*te);
  });
}

DragDropManager::~DragDropManager() {
  if (isDragging()) cancelDrag();
}

bool DragDropManager::startDrag(const std::shared_ptr<DisplayObject>& source,
                                const display::Touch& touch, DragData data,
                                std::shared_ptr<DisplayObject> avatar, double avatarOffsetX,
                                double avatarOffsetY) {
  if (isDragging()) {
    runtime::trace("DragDropManager: a drag runs already");
    return false;
  }
  if (!source) return false;
  // The press that started the drag lets go, and so does any container following this touch.
  display::Event cancel(EVENT_TOUCH_CANCEL, true, touch.id);
  source->dispatchBubbling(cancel);
  if (!mStage.retargetTouch(touch.id, mCatcher)) {
    runtime::trace("DragDropManager: touch " + std::to_string(touch.id) + " is not down");
    return false;
  }
  mTouchId = touch.id;
  mData = std::move(data);
  mSource = source;
  mAvatar = std::move(avatar);
  mAvatarOffset = {avatarOffsetX, avatarOffsetY};
  mTarget.reset();
  mAccepted = false;
  if (mAvatar) {
    mAvatarTouchable = mAvatar->touchable;
    // The avatar lies near the finger, and while touchable it could be what targetAt hits instead
    // of the target below; finish puts the old value back.
    mAvatar->touchable = false;
    mStage.addChild(mAvatar);
  }
  dispatchTo(*source, EVENT_DRAG_START, {touch.globalX, touch.globalY});
  moveTo({touch.globalX, touch.globalY});
  return true;
}

// Counts only for the target moveTo has made current, so a call naming some other object changes
// nothing. The yes lasts until the finger moves on to another target or the drag ends.
void DragDropManager::acceptDrag(const DisplayObject& target) {
  auto current = mTarget.lock();
  if (current.get() == &target) mAccepted = true;
}

void DragDropManager::cancelDrag() {
  if (!isDragging()) return;
  finish(false);
}

void DragDropManager::onTouch(const display::TouchEvent& e) {
  // After cancelDrag the finger may still be down and reporting to mCatcher; without an id its
  // events are passed over.
  if (!mTouchId) return;
  for (const auto& t : e.touches()) {
    if (t.id != *mTouchId) continue;
    if (t.phase == display::TouchPhase::Moved) {
      moveTo({t.globalX, t.globalY});
    } else if (t.phase == display::TouchPhase::Ended) {
      // The end may lie elsewhere than the last move, so the target is looked up once more before
      // the drop.
      moveTo({t.globalX, t.globalY});
      finish(true);
    }
    return;
  }
}

std::shared_ptr<DisplayObject> DragDropManager::targetAt(Point global) const {
  Point local = mStage.globalToLocal(global);
  for (DisplayObject* o = mStage.hitTest(local); o; o = o->parent())
    if (o->hasEventListener(EVENT_DRAG_ENTER)) return o->shared_from_this();
  return nullptr;
}

void DragDropManager::moveTo(Point global) {
  mLast = global;
  if (mAvatar) {
    Point p = mStage.globalToLocal(global);
    mAvatar->setPosition(p.x + mAvatarOffset.x, p.y + mAvatarOffset.y);
  }
  auto target = targetAt(global);
  auto current = mTarget.lock();
  if (target == current) {
    if (current) dispatchTo(*current, EVENT_DRAG_MOVE, global);
    return;
  }
  if (current) dispatchTo(*current, EVENT_DRAG_EXIT, global);
  // Set before the enter event goes out, because acceptDrag compares its argument with mTarget.
  mTarget = target;
  mAccepted = false;
  if (target) dispatchTo(*target, EVENT_DRAG_ENTER, global);
}

void DragDropManager::finish(bool drop) {
  auto target = mTarget.lock();
  bool dropped = drop && target && mAccepted;
  auto source = mSource.lock();
  // The drag is over before anyone hears of it, so a listener may start another.
  DragData data = std::move(mData);
  mData = DragData();
  mTouchId.reset();
  mTarget.reset();
  mSource.reset();
  mAccepted = false;
  if (auto avatar = std::move(mAvatar)) {
    avatar->removeFromParent();
    avatar->touchable = mAvatarTouchable;
  }
  // dispatchTo would send mData, which is empty by now, so these events refer to the local data.
  // It lives only until finish returns, and a listener that wants it later must copy it.
  auto send = [&](DisplayObject& o, const char* type, bool flag) {
    DragDropEvent e(type, data, o.globalToLocal(mLast), flag);
    o.dispatchEvent(e);
  };
  if (target) send(*target, dropped ? EVENT_DRAG_DROP : EVENT_DRAG_EXIT, false);
  if (source) send(*source, EVENT_DRAG_COMPLETE, dropped);
}

void DragDropManager::dispatchTo(DisplayObject& o, const char* type, Point global, bool dropped) {
  DragDropEvent e(type, mData, o.globalToLocal(global), dropped);
  o.dispatchEvent(e);
}

}  // namespace platform::ui
