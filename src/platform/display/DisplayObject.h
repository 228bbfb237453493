#pragma once
// The base of the retained display tree. A parent owns its children through
// shared pointers; a child knows its parent by a plain pointer that the
// parent clears when it lets the child go.
#include <memory>
#include <string>

#include "platform/display/BlendMode.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Geometry.h"
#include "platform/display/ObjectTransition.h"
#include "platform/display/Tweenable.h"

namespace platform::display {

class Container;
class Stage;
class RenderSink;
class Filter;
struct RenderState;

// Event names the display tree dispatches.
inline constexpr const char* EVENT_ADDED = "added";
inline constexpr const char* EVENT_REMOVED = "removed";
inline constexpr const char* EVENT_ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* EVENT_REMOVED_FROM_STAGE = "removedFromStage";

class DisplayObject : public EventDispatcher,
                      public Tweenable,
                      public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;

  double x = 0, y = 0;
  double pivotX = 0, pivotY = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;  // radians
  double alpha = 1;
  bool visible = true;
  bool touchable = true;
  BlendMode blendMode = BlendMode::Auto;
  std::string name;

  // Drawn through this filter (baked once per change); null draws plainly.
  std::shared_ptr<Filter> filter;

  Container* parent() const { return mParent; }
  // This object as a container, or as the stage; null when it is none.
  // (The tree asks for every child it adds and takes away: no cast.)
  virtual Container* asContainer() { return nullptr; }
  virtual const Container* asContainer() const { return nullptr; }
  virtual Stage* asStage() { return nullptr; }
  Stage* stage() const;
  DisplayObject* root() const;
  void removeFromParent(bool dispose = false);

  // Local size scaled; setting width or height changes the scale.
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);
  void setScale(double s) { scaleX = scaleY = s; }
  void setPosition(double px, double py) { x = px, y = py; }

  // The size before scaling, in local coordinates.
  virtual Rect localBounds() const { return {}; }
  // The bounds in the space of targetSpace (null: the root's space).
  Rect getBounds(const DisplayObject* targetSpace) const;
  Matrix transformationMatrix() const;
  // Local to the coordinate space of targetSpace (null: the root's space).
  Matrix transformationMatrixTo(const DisplayObject* targetSpace) const;
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;

  // The object hit at a local point, honouring visible and takesTouches.
  virtual DisplayObject* hitTest(Point local);

  // Touch blocks: while any is held the object takes no touches, whatever
  // `touchable` says, and `touchable` keeps the owner's own choice. Each
  // block is given back once by whoever took it.
  void blockTouches() { ++mTouchBlocks; }
  void unblockTouches() {
    if (mTouchBlocks > 0) --mTouchBlocks;
  }
  int touchBlocks() const { return mTouchBlocks; }
  bool takesTouches() const { return touchable && mTouchBlocks == 0; }

  // The transition moving this object now, or null. Starting one cuts the
  // one running; a transition that ends on its own calls endTransition.
  ObjectTransition* transition() const { return mTransition.get(); }
  void startTransition(std::shared_ptr<ObjectTransition> transition);
  void endTransition(const ObjectTransition* transition);
  void cutTransition();

  // Draws this object through the sink with the given world matrix and alpha.
  virtual void render(RenderSink& sink, const RenderState& parentState);
  // The state this object draws its own content with, under its parent's.
  RenderState stateUnder(const RenderState& parentState) const;

  // Lets go of listeners and children; a disposed object draws nothing.
  virtual void dispose();
  bool disposed() const { return mDisposed; }

  // x, y, scaleX, scaleY, scale (both), rotation, alpha, pivotX, pivotY,
  // width and height; subclasses extend the table with their own rows.
  static const TweenProperties& classTweenProperties();
  const TweenProperties& tweenProperties() const override { return classTweenProperties(); }

  // Dispatches to this object and, for bubbling events, up its parents.
  // The chain is taken before any listener runs.
  void dispatchBubbling(Event& event);

 protected:
  EventDispatcher* bubbleParent() const override;
  // Takes a disposed object back into use, as a pool does when it hands
  // an object out again: it draws and takes touches again. What its
  // disposal let go (listeners, children) stays gone.
  void reuse() { mDisposed = false; }

 private:
  friend class Container;
  friend class ChildList;
  Container* mParent = nullptr;
  size_t mSlot = 0;  // where the parent's ChildList keeps it
  bool mDisposed = false;
  int mTouchBlocks = 0;
  std::shared_ptr<ObjectTransition> mTransition;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace platform::display
