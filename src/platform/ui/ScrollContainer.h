#pragma once
// A clipped view over a larger content layer, scrolled by dragging: the
// content follows the finger, stretches elastically past its edges, is thrown
// on by the speed of the last moves when let go (slowed each frame) and
// settles back inside its bounds on the frame scheduler. With snapToPages it
// comes to rest on the nearest page instead. No scroll bars are drawn.
//
// A drag that moves past dragThreshold takes the touch: the object pressed
// under the finger gets a bubbling EVENT_TOUCH_CANCEL, and the touch's moves
// and end come to this container from then on.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/Touch.h"
#include "platform/ui/ControlData.h"

namespace platform::ui {

// Dispatched whenever the scroll position changes.
inline constexpr const char* EVENT_SCROLL = "scroll";
// Dispatched whenever the farthest scroll positions change (the content or
// the view took another size).
inline constexpr const char* EVENT_SCROLL_RANGE = "scrollRange";

enum class ScrollPolicy { Auto, On, Off };  // Auto: only when the content is larger

class ScrollContainer : public display::Sprite, public ControlData {
 public:
  explicit ScrollContainer(display::FrameScheduler& scheduler);
  ~ScrollContainer() override;

  void setSize(double width, double height);
  double viewWidth() const { return mViewWidth; }
  double viewHeight() const { return mViewHeight; }

  // Where the scrolled children go.
  const std::shared_ptr<display::Sprite>& content() const { return mContent; }
  // The scrolled area's size; unset, the bounds of the content's children.
  void setContentSize(double width, double height);
  void clearContentSize();
  double contentWidth() const;
  double contentHeight() const;

  ScrollPolicy horizontalScrollPolicy = ScrollPolicy::Auto;
  ScrollPolicy verticalScrollPolicy = ScrollPolicy::Auto;
  bool canScrollHorizontally() const;
  bool canScrollVertically() const;

  double horizontalScrollPosition() const { return mPos[0]; }
  double verticalScrollPosition() const { return mPos[1]; }
  double maxHorizontalScrollPosition() const;
  double maxVerticalScrollPosition() const;
  // Kept inside 0..max; a duration above zero eases there on the scheduler.
  void scrollToPosition(double horizontal, double vertical, double duration = 0);
  void setHorizontalScrollPosition(double p) { scrollToPosition(p, mPos[1]); }
  void setVerticalScrollPosition(double p) { scrollToPosition(mPos[0], p); }

  bool snapToPages = false;
  double pageWidth = 0, pageHeight = 0;  // 0: the view's size
  int horizontalPageIndex() const { return pageIndex(0); }
  int verticalPageIndex() const { return pageIndex(1); }
  int horizontalPageCount() const { return pageCount(0); }
  int verticalPageCount() const { return pageCount(1); }
  void scrollToPageIndex(int horizontal, int vertical, double duration = 0);

  double dragThreshold = 5;         // points before a press becomes a drag
  double elasticity = 0.33;         // how far the content follows past an edge
  double decelerationRate = 0.998;  // of a throw's speed, per millisecond
  double bounceDuration = 0.5;      // seconds to settle back inside the edges
  double pageDuration = 0.3;        // seconds to snap to a page
  double pageThrowVelocity = 300;   // points per second that turn to the next page

  bool isDragging() const { return mDragging; }
  // Thrown, settling or easing to a position.
  bool isAnimating() const;
  // Stops a throw or an ease where it is (a drag goes on).
  void stopScrolling();

  display::Rect localBounds() const override { return {0, 0, mViewWidth, mViewHeight}; }
  // Inside the view, a point that hits no child hits the container, so a
  // drag may start anywhere in it.
  display::DisplayObject* hitTest(display::Point local) override;
  void dispose() override;

 protected:
  display::FrameScheduler& frameScheduler() { return mScheduler; }
  // After the position changed, before EVENT_SCROLL.
  virtual void onScroll() {}
  // After the view size changed.
  virtual void onResize() {}
  // A touch that began and ended here without becoming a drag, and that did
  // not begin by catching the content while it moved.
  virtual void onTap(const display::Touch& touch) { (void)touch; }

 private:
  struct Ticker;
  struct Axis {
    enum class Mode { Idle, Throw, Ease } mode = Mode::Idle;
    double velocity = 0;  // points per second
    double from = 0, to = 0, elapsed = 0, duration = 0;
  };
  struct Sample {
    double dt;  // milliseconds
    double d[2];
  };

  void onTouch(const display::TouchEvent& e);
  void beginTouch(const display::Touch& t);
  void moveTouch(const display::Touch& t);
  void endTouch(const display::Touch& t);
  void startDrag(const display::Touch& t);
  void dropTouch();
  void release(const double velocity[2]);

  bool canScroll(int axis) const;
  double maxPosition(int axis) const;
  // Dispatches EVENT_SCROLL_RANGE when the farthest positions are not those given.
  void rangeChangedFrom(double maxHorizontal, double maxVertical);
  double pageSize(int axis) const;
  int pageIndex(int axis) const;
  int pageCount(int axis) const;
  void easeAxis(int axis, double to, double duration);
  void settleAxis(int axis);
  void startTicker();
  void tick(double seconds);
  void applyScroll(double h, double v);

  display::FrameScheduler& mScheduler;
  std::shared_ptr<display::Sprite> mContent;
  double mViewWidth = 0, mViewHeight = 0;
  std::optional<display::Rect> mContentSize;
  double mPos[2] = {0, 0};
  Axis mAxis[2];
  std::shared_ptr<Ticker> mTicker;
  runtime::Subscription mTickerSub;

  std::optional<int64_t> mTouchId;
  std::weak_ptr<display::DisplayObject> mPressed;
  bool mDragging = false;
  bool mCancelling = false;
  bool mCaughtScroll = false;
  display::Point mStart, mLast;
  double mStartPos[2] = {0, 0};
  int64_t mLastTime = 0;
  std::vector<Sample> mSamples;
};

}  // namespace platform::ui
