#pragma once
// Wraps a slot so that the object shown in it (the slot's child of the drag
// source name) can be dragged onto the slot of another DropContainer of the
// same format, the two objects changing places. A drop counts where the
// finger ends over a container of the format; anywhere else the object goes
// back where it was.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/runtime/Scope.h"
#include "platform/ui/DragDropManager.h"

namespace quorvel::view::components {

class DropContainer;

// What a drag carries under the container's format.
struct DropPayload {
  platform::display::DisplayObjectPtr target;  // the dragged object
  std::weak_ptr<DropContainer> source;
  double x = 0, y = 0;  // the dragged object's place in its slot when the drag began
  std::weak_ptr<DropContainer> dropContainer;  // the container under the finger
};

class DropContainer : public platform::display::Sprite {
 public:
  // Takes the slot's place and child index in its parent; the slot moves
  // into the container at (0, 0). Listens at once (initEvent).
  static std::shared_ptr<DropContainer> create(platform::ui::DragDropManager& drags,
                                               std::shared_ptr<platform::display::Container> slot,
                                               std::string dragSourceName,
                                               std::string dragFormat = "drag-format");
  // The same, through the game's one drag and drop (SharedDragDrop), which
  // the container keeps while it lives; throws std::logic_error without a
  // display framework.
  static std::shared_ptr<DropContainer> create(std::shared_ptr<platform::display::Container> slot,
                                               std::string dragSourceName,
                                               std::string dragFormat = "drag-format");
  DropContainer(platform::ui::DragDropManager& drags,
                std::shared_ptr<platform::display::Container> slot, std::string dragSourceName,
                std::string dragFormat);
  ~DropContainer() override;

  std::function<void(DropContainer&, platform::display::DisplayObject&)> onDragStart;
  // Source, dragged object, target, the object sent back to the source (or null).
  std::function<void(DropContainer&, platform::display::DisplayObject&, DropContainer&,
                     platform::display::DisplayObject*)>
      onDragDropComplete;

  const std::shared_ptr<platform::display::Container>& target() const { return mSlot; }
  const platform::display::DisplayObjectPtr& dragObject() const { return mDragObject; }
  const std::string& dragFormat() const { return mFormat; }

  // Throws std::invalid_argument for a null object. The avatar defaults to the object.
  void setDrag(platform::display::DisplayObjectPtr object,
               platform::display::DisplayObjectPtr avatar = nullptr);
  void clearDrag();
  void initEvent();
  void disposeEvent();
  void dispose() override;

 private:
  void onSlotTouch(platform::display::Event& e);
  void beginDrag(const platform::display::Touch& touch);
  void onDragEnter(platform::display::Event& e);
  void onDragExit(platform::display::Event& e);
  void onDragComplete();
  static void insertAt1(platform::display::Container& slot, platform::display::DisplayObjectPtr o);

  platform::ui::DragDropManager& mDrags;
  // The shared manager, when the container drags through it.
  std::shared_ptr<platform::ui::DragDropManager> mSharedDrags;
  std::shared_ptr<platform::display::Container> mSlot;
  std::string mSourceName, mFormat;
  platform::display::DisplayObjectPtr mDragObject, mAvatar;
  bool mPrepare = false;
  platform::runtime::Scope mEvents;
  platform::runtime::Subscription mCompleteListener;
  std::shared_ptr<DropPayload> mPayload;
};

}  // namespace quorvel::view::components
