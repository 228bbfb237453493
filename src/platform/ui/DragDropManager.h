#pragma once
// Drags from a source to drop targets on one stage. Starting a drag takes the
// touch that drags (the press under it is cancelled, and scroll containers
// let it go); an avatar, if given, follows the touch above everything else
// and takes no touches itself. See DragDropEvent.h for the events. The
// manager lives no longer than its stage.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/display/Stage.h"
#include "platform/runtime/Subscription.h"
#include "platform/ui/DragData.h"

namespace platform::ui {

class DragDropManager {
 public:
  explicit DragDropManager(display::Stage& stage);
  ~DragDropManager();
  DragDropManager(const DragDropManager&) = delete;
  DragDropManager& operator=(const DragDropManager&) = delete;

  // Drags for the touch, which must be down. False (and traced) when a drag
  // runs already or the touch is not down.
  bool startDrag(const std::shared_ptr<display::DisplayObject>& source, const display::Touch& touch,
                 DragData data, std::shared_ptr<display::DisplayObject> avatar = nullptr,
                 double avatarOffsetX = 0, double avatarOffsetY = 0);
  bool isDragging() const { return mTouchId.has_value(); }
  // Null when no drag runs.
  const DragData* dragData() const { return mTouchId ? &mData : nullptr; }
  // From an EVENT_DRAG_ENTER listener: this target takes the drag.
  void acceptDrag(const display::DisplayObject& target);
  // Ends the drag with no drop.
  void cancelDrag();

 private:
  void onTouch(const display::TouchEvent& e);
  void moveTo(display::Point global);
  void finish(bool drop);
  std::shared_ptr<display::DisplayObject> targetAt(display::Point global) const;
  void dispatchTo(display::DisplayObject& o, const char* type, display::Point global,
                  bool dropped = false);

  display::Stage& mStage;
  // Takes the dragging touch's moves and end; in no tree, so nothing else hears them.
  std::shared_ptr<display::DisplayObject> mCatcher;
  runtime::Subscription mCatcherSub;
  std::optional<int64_t> mTouchId;
  DragData mData;
  std::weak_ptr<display::DisplayObject> mSource;
  std::shared_ptr<display::DisplayObject> mAvatar;
  bool mAvatarTouchable = true;
  display::Point mAvatarOffset;
  display::Point mLast;
  std::weak_ptr<display::DisplayObject> mTarget;
  bool mAccepted = false;
};

}  // namespace platform::ui
