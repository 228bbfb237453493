#pragma once
// The root of the display tree: a fixed logical size drawn into a viewport
// rectangle of the window, and the place where touches enter the tree.
#include <cstdint>
#include <map>
#include <memory>

#include "platform/display/Container.h"
#include "platform/display/Touch.h"

namespace platform::display {

class Stage : public Container {
 public:
  Stage(double width, double height) : mStageWidth(width), mStageHeight(height) {}
  Stage* asStage() override { return this; }

  double stageWidth() const { return mStageWidth; }
  double stageHeight() const { return mStageHeight; }
  void setStageSize(double w, double h) { mStageWidth = w, mStageHeight = h; }
  uint32_t color = 0x000000;

  // Where the stage is drawn in the window, in window pixels.
  const Rect& viewport() const { return mViewport; }
  void setViewport(const Rect& r) { mViewport = r; }
  // Window pixels to stage units and back.
  Point windowToStage(double wx, double wy) const;
  Matrix stageToWindow() const;

  // Anything on the stage is hit; the stage itself is hit only inside its size.
  DisplayObject* hitTest(Point local) override;

  // A touch in stage units. Began picks the target by hit test; moved and
  // ended go to the object that the touch began on.
  void processTouch(int64_t id, TouchPhase phase, double stageX, double stageY, int64_t timeMs);
  size_t activeTouches() const { return mTouches.size(); }
  // Sends the rest of a touch (its moves and its end) to another object, which
  // takes it over from the one it began on. False when no such touch is down.
  bool retargetTouch(int64_t id, const std::shared_ptr<DisplayObject>& target);

 private:
  struct Active {
    std::weak_ptr<DisplayObject> target;
    double x, y;
  };
  double mStageWidth, mStageHeight;
  Rect mViewport{0, 0, 0, 0};
  std::map<int64_t, Active> mTouches;
};

}  // namespace platform::display
