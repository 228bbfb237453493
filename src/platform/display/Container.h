#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/display/ChildList.h"
#include "platform/display/DisplayObject.h"

namespace platform::display {

class Container : public DisplayObject {
 public:
  ~Container() override;
  Container* asContainer() override { return this; }
  const Container* asContainer() const override { return this; }

  // Adding a child that has a parent moves it. Returns the child.
  DisplayObjectPtr addChild(DisplayObjectPtr child);
  DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
  DisplayObjectPtr removeChild(const DisplayObjectPtr& child, bool dispose = false);
  DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false);
  DisplayObjectPtr removeChildAt(int index, bool dispose = false);
  // All children, the last first.
  void removeChildren(bool dispose = false);
  // The children from beginIndex to endIndex, both included, the last
  // first; an endIndex that is negative or past the end means the last child.
  void removeChildren(int beginIndex, int endIndex, bool dispose = false);
  DisplayObjectPtr getChildAt(int index) const;
  DisplayObjectPtr getChildByName(const std::string& name) const;
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(const DisplayObjectPtr& child, int index);
  int numChildren() const { return static_cast<int>(mChildren.size()); }
  bool contains(const DisplayObject* descendant) const;
  // Valid until the children change; copy it to change them while going through it.
  std::span<const DisplayObjectPtr> children() const { return mChildren.compacted(); }

  // The descendant of that name nearest the top: the direct children first,
  // then theirs, level by level (breadth first), each level in child order.
  // Null when no descendant has the name, or when the one that has it is no T.
  template <typename T = DisplayObject>
  std::shared_ptr<T> findChild(std::string_view childName) const {
    return std::dynamic_pointer_cast<T>(findDescendant(childName));
  }
  DisplayObjectPtr findDescendant(std::string_view childName) const;

  // Children are drawn, and hit, only inside this rectangle of local coordinates.
  std::optional<Rect> clipRect;

  Rect localBounds() const override;
  DisplayObject* hitTest(Point local) override;
  void render(RenderSink& sink, const RenderState& parentState) override;
  void dispose() override;

 private:
  void broadcast(const char* type);
  ChildList mChildren;
};

// A container for grouping; the display framework's usual building block.
class Sprite : public Container {};

}  // namespace platform::display
