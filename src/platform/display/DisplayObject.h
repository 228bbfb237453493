#pragma once
// The base of the retained display tree. A parent owns its children through
// shared pointers; a child knows its parent by a plain pointer that the
// parent clears when it lets the child go.
#include <memory>
#include <string>

#include "platform/display/BlendMode.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Geometry.h"
#include "platform/display/Tweenable.h"

namespace platform::display {

class Container;
class Stage;
class RenderSink;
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

  Container* parent() const { return mParent; }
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

  // The object hit at a local point, honouring visible and touchable.
  virtual DisplayObject* hitTest(Point local);

  // Draws this object through the sink with the given world matrix and alpha.
  virtual void render(RenderSink& sink, const RenderState& parentState);
  // The state this object draws its own content with, under its parent's.
  RenderState stateUnder(const RenderState& parentState) const;

  // Lets go of listeners and children; a disposed object draws nothing.
  virtual void dispose();
  bool disposed() const { return mDisposed; }

  bool getTweenProperty(const std::string& name, double& value) const override;
  bool setTweenProperty(const std::string& name, double value) override;

  // Dispatches to this object and, for bubbling events, up its parents.
  // The chain is taken before any listener runs.
  void dispatchBubbling(Event& event);

 protected:
  EventDispatcher* bubbleParent() const override;

 private:
  friend class Container;
  friend class ChildList;
  Container* mParent = nullptr;
  size_t mSlot = 0;  // where the parent's ChildList keeps it
  bool mDisposed = false;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace platform::display
