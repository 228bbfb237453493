/*
 * Wraps a slot so that its named child can be dragged into another container's slot, changing
 * places with the child found there. A press and then a move in the slot start the drag, with a
 * payload that records the child, its source and its old position. Containers the drag enters
 * write themselves into that payload or take themselves out again. When the drag completes, the
 * source reads the payload and either swaps the children or puts its own back.
 */
#include "client/view/components/DropContainer.h"

#include <algorithm>
#include <stdexcept>

#include "client/view/components/SharedDragDrop.h"
#include "platform/display/Touch.h"
#include "platform/ui/DragDropEvent.h"

namespace quorvel::view::components {

using platform::display::DisplayObjectPtr;

namespace {
// Null when the drag carries nothing under this format, so containers with different formats
// ignore each other's drags. The payload still belongs to the drag data.
DropPayload* payloadOf(platform::display::Event& e, const std::string& format) {
  const auto& data = static_cast<platform::ui::DragDropEvent&>(e).dragData();
  const auto* held = data.getDataAs<std::shared_ptr<DropPayload>>(format);
  return held ? held->get() : nullptr;
}
}  // namespace

std::shared_ptr<DropContainer> DropContainer::create(
    platform::ui::DragDropManager& drags, std::shared_ptr<platform::display::Container> slot,
    std::string dragSourceName, std::string dragFormat) {
  auto box = std::make_shared<DropContainer>(drags, slot, std::move(dragSourceName),
                                             std::move(dragFormat));
  if (slot) {
    if (auto* parent = slot->parent()) {
      box->setPosition(slot->x, slot->y);
      // The box takes the slot's index and position, so the layout looks unchanged. A slot at
      // index 2 and (40, 25) gives a box there, with the slot inside it at (0, 0).
      parent->addChildAt(box, parent->getChildIndex(slot.get()));
    }
    box->addChild(slot);  // leaves its old parent
    slot->setPosition(0, 0);
  }
  box->initEvent();
  return box;
}

std::shared_ptr<DropContainer> DropContainer::create(
    std::shared_ptr<platform::display::Container> slot, std::string dragSourceName,
    std::string dragFormat) {
  auto drags = SharedDragDrop::get();
  if (!drags) throw std::logic_error("DropContainer: no display framework to drag on");
  auto box = create(*drags, std::move(slot), std::move(dragSourceName), std::move(dragFormat));
  // The container holds only a reference to the manager, so it also keeps this shared pointer to
  // keep the manager alive.
  box->mSharedDrags = std::move(drags);
  return box;
}

DropContainer::DropContainer(platform::ui::DragDropManager& drags,
                             std::shared_ptr<platform::display::Container> slot,
                             std::string dragSourceName, std::string dragFormat)
    : mDrags(drags),
      mSlot(std::move(slot)),
      mSourceName(std::move(dragSourceName)),
      mFormat(std::move(dragFormat)) {}

DropContainer::~DropContainer() = default;

void DropContainer::setDrag(DisplayObjectPtr object, DisplayObjectPtr avatar) {
  // Setting the same object again does nothing, even with a different avatar.
  if (object && object == mDragObject) return;
  if (!object) throw std::invalid_argument("DropContainer::setDrag: no display object");
  clearDrag();
  // Must come before the object is moved from, since the object stands in for a missing avatar.
  mAvatar = avatar ? std::move(avatar) : object;
  mDragObject = std::move(object);
}

void DropContainer::clearDrag() {
  mDragObject.reset();
  mAvatar.reset();
}

void DropContainer::initEvent() {
  // Drops earlier listeners first, so calling this twice doesn't handle each event twice.
  disposeEvent();
  if (mSlot)
    mEvents += mSlot->addEventListener(platform::display::EVENT_TOUCH,
                                       [this](platform::display::Event& e) { onSlotTouch(e); });
  mEvents += addEventListener(platform::ui::EVENT_DRAG_ENTER,
                              [this](platform::display::Event& e) { onDragEnter(e); });
  mEvents += addEventListener(platform::ui::EVENT_DRAG_EXIT,
                              [this](platform::display::Event& e) { onDragExit(e); });
}

void DropContainer::disposeEvent() { mEvents.clear(); }

void DropContainer::dispose() {
  disposeEvent();
  mCompleteListener.reset();
  clearDrag();
  onDragStart = nullptr;
  onDragDropComplete = nullptr;
  Sprite::dispose();
}

void DropContainer::onSlotTouch(platform::display::Event& e) {
  const auto* touch = static_cast<platform::display::TouchEvent&>(e).getTouch(mSlot.get());
  if (!touch) return;
  if (touch->phase == platform::display::TouchPhase::Began) {
    // A press only arms the drag, so a plain tap starts none. The first move disarms it again, and
    // later moves of the same press don't start a second drag.
    mPrepare = true;
  } else if (touch->phase == platform::display::TouchPhase::Moved && mPrepare) {
    mPrepare = false;
    beginDrag(*touch);
  }
}

void DropContainer::beginDrag(const platform::display::Touch& touch) {
  DisplayObjectPtr child = mSlot->getChildByName(mSourceName);
  if (!child) return;
  auto self = std::static_pointer_cast<DropContainer>(shared_from_this());
  auto payload = std::make_shared<DropPayload>();
  payload->target = child;
  payload->source = self;
  payload->x = child->x;
  payload->y = child->y;
  platform::ui::DragData data;
  data.setData(mFormat, payload);
  DisplayObjectPtr avatar = mAvatar ? mAvatar : child;
  // If the manager refuses the drag, no payload or listener is kept and the child stays as it was.
  if (!mDrags.startDrag(child, touch, std::move(data), avatar)) return;
  mPayload = payload;
  mCompleteListener = child->addEventListener(
      platform::ui::EVENT_DRAG_COMPLETE, [this](platform::display::Event&) { onDragComplete(); });
  if (onDragStart) onDragStart(*this, *child);
}

void DropContainer::onDragEnter(platform::display::Event& e) {
  DropPayload* payload = payloadOf(e, mFormat);
  if (!payload) return;
  // Runs on the container being entered, while the payload was made by the source; this is how the
  // source learns the target.
  payload->dropContainer = std::static_pointer_cast<DropContainer>(shared_from_this());
  // Taken, so the drag ends with a drop here rather than an exit.
  mDrags.acceptDrag(*this);
}

void DropContainer::onDragExit(platform::display::Event& e) {
  DropPayload* payload = payloadOf(e, mFormat);
  // Clears only its own mark, so an exit that arrives after another container's enter doesn't wipe
  // out the new target.
  if (payload && payload->dropContainer.lock().get() == this) payload->dropContainer.reset();
}

void DropContainer::insertAt1(platform::display::Container& slot, DisplayObjectPtr o) {
  // Removed before the children are counted, in case it is already in this slot. With one child
  // left it goes in at index 1, above that child; in an empty slot it goes in at 0.
  o->removeFromParent();
  slot.addChildAt(std::move(o), std::min(1, slot.numChildren()));
}

void DropContainer::onDragComplete() {
  // Keeps this container alive to the end, even if the owner's callback lets go of it.
  auto keepAlive = shared_from_this();
  // Removing the listener from inside its own call: hold the payload first.
  auto payload = std::move(mPayload);
  mCompleteListener.reset();
  if (!payload) return;
  DisplayObjectPtr dragged = payload->target;
  auto target = payload->dropContainer.lock();
  // Without a target the child goes back to its slot at the position it had when the drag began.
  if (!target || !target->mSlot) {
    dragged->setPosition(payload->x, payload->y);
    insertAt1(*mSlot, dragged);
    clearDrag();
    setDrag(dragged);
    return;
  }
  DisplayObjectPtr back = target->mSlot->getChildByName(mSourceName);
  if (back == dragged) back.reset();  // dropped back where it began
  if (back) {
    // Both children get the position recorded at the start: if the dragged one lay at (5, 5), each
    // ends at (5, 5) in its new slot.
    back->setPosition(payload->x, payload->y);
    insertAt1(*mSlot, back);
    setDrag(back);
  }
  dragged->setPosition(payload->x, payload->y);
  insertAt1(*target->mSlot, dragged);
  target->setDrag(dragged);
  // Called last, when both slots are settled. The final argument is null if nothing came back in
  // exchange.
  if (onDragDropComplete) onDragDropComplete(*this, *dragged, *target, back.get());
}

}  // namespace quorvel::view::components
