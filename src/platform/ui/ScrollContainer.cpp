/*
 * Turns touches on a clipped view into movement of its content layer, by drag, throw, ease or
 * jump. A followed touch runs through beginTouch, moveTouch and endTouch; on release each axis may
 * be thrown, snapped to a page or settled, and tick advances that from the frame scheduler. Each
 * of these routes ends in applyScroll, the one place that writes the position, moves the content
 * and sends EVENT_SCROLL. Index 0 is the horizontal axis and 1 the vertical. The axes animate
 * separately but share one ticker, which is retired once both are idle.
 */
#include "platform/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.h"
#include "platform/ui/TouchCancel.h"

namespace platform::ui {

using display::Point;
using display::Touch;
using display::TouchEvent;
using display::TouchPhase;

namespace {
// Past an edge a throw loses its speed this much faster, per millisecond.
constexpr double kEdgeDeceleration = 0.97;
// A throw slower than this, in points per second, has ended.
constexpr double kMinThrowVelocity = 5;
// Moves older than this before the release say nothing of the throw.
constexpr int64_t kVelocityWindowMs = 100;
// Only the newest moves count towards a throw; older ones drop off the front.
constexpr size_t kMaxSamples = 4;

// Fast at first, slow at the end: t = 0.5 gives 1 - 0.125 = 0.875 of the way.
double easeOutCubic(double t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
}  // namespace

// Holds a bare pointer to the container, so done must be set before the container goes away; from
// then on advanceTime leaves the owner alone.
struct ScrollContainer::Ticker final : display::Animatable {
  explicit Ticker(ScrollContainer& c) : owner(&c) {}
  void advanceTime(double seconds) override {
    if (!done) owner->tick(seconds);
  }
  bool isComplete() const override { return done; }
  ScrollContainer* owner;
  bool done = false;
};

ScrollContainer::ScrollContainer(display::FrameScheduler& scheduler)
    : mScheduler(scheduler), mContent(std::make_shared<display::Sprite>()) {
  addChild(mContent);
  clipRect = display::Rect{0, 0, 0, 0};
  // Both listeners live exactly as long as this container, their source.
  addEventListener(display::EVENT_TOUCH, [this](display::Event& e) {
    if (auto* te = dynamic_cast<TouchEvent*>(&e)) onTouch(*te);
  }).detach();
  addEventListener(EVENT_TOUCH_CANCEL, [this](display::Event& e) {
    if (mCancelling) {
      // Ours: it has reached every control between the pressed object and us.
      e.stopPropagation();
      return;
    }
    // Another container further out took a touch we were following.
    const int64_t* id = e.dataAs<int64_t>();
    // The event carries the id of the touch that was taken, so a cancel for another finger leaves
    // this drag running.
    if (id && mTouchId && *id == *mTouchId) dropTouch();
  }).detach();
}

ScrollContainer::~ScrollContainer() {
  // The ticker is shared, so a copy held elsewhere could outlive the container; done keeps it from
  // calling back.
  if (mTicker) mTicker->done = true;
}

void ScrollContainer::dispose() {
  if (mTicker) mTicker->done = true;
  mTickerSub.reset();
  Sprite::dispose();
}

void ScrollContainer::setSize(double width, double height) {
  // Taken before the view changes, so that rangeChangedFrom can compare the old limits with the
  // new ones.
  const double maxH = maxPosition(0), maxV = maxPosition(1);
  mViewWidth = std::max(0.0, width);
  mViewHeight = std::max(0.0, height);
  clipRect = display::Rect{0, 0, mViewWidth, mViewHeight};
  onResize();
  // A view under a finger or in motion is not clamped here, as that would pull it away from the
  // drag or the animation.
  if (!mTouchId && !isAnimating())
    applyScroll(std::clamp(mPos[0], 0.0, maxPosition(0)), std::clamp(mPos[1], 0.0, maxPosition(1)));
  rangeChangedFrom(maxH, maxV);
}

void ScrollContainer::setContentSize(double width, double height) {
  const double maxH = maxPosition(0), maxV = maxPosition(1);
  mContentSize = display::Rect{0, 0, std::max(0.0, width), std::max(0.0, height)};
  // A content that shrank under a resting view brings the view back inside.
  if (!mTouchId && !isAnimating()) {
    double h = std::clamp(mPos[0], 0.0, maxPosition(0));
    double v = std::clamp(mPos[1], 0.0, maxPosition(1));
    if (h != mPos[0] || v != mPos[1]) applyScroll(h, v);
  }
  rangeChangedFrom(maxH, maxV);
}

void ScrollContainer::rangeChangedFrom(double maxHorizontal, double maxVertical) {
  // Compares limits, not sizes: in a view 100 high, content growing from 80 to 90 keeps the limit
  // at 0 and sends nothing.
  if (maxPosition(0) != maxHorizontal || maxPosition(1) != maxVertical)
    dispatchEventWith(EVENT_SCROLL_RANGE);
}

void ScrollContainer::clearContentSize() { mContentSize.reset(); }

double ScrollContainer::contentWidth() const {
  if (mContentSize) return mContentSize->width;
  // Measured from the content's origin to the right edge, not as the width of the bounds: children
  // spanning 20 to 120 count as 120.
  return std::max(0.0, mContent->localBounds().right());
}

double ScrollContainer::contentHeight() const {
  if (mContentSize) return mContentSize->height;
  return std::max(0.0, mContent->localBounds().bottom());
}

// Content 500 wide in a view 200 wide scrolls from 0 to 300; content that fits gives 0.
double ScrollContainer::maxPosition(int axis) const {
  return axis == 0 ? std::max(0.0, contentWidth() - mViewWidth)
                   : std::max(0.0, contentHeight() - mViewHeight);
}
double ScrollContainer::maxHorizontalScrollPosition() const { return maxPosition(0); }
double ScrollContainer::maxVerticalScrollPosition() const { return maxPosition(1); }

// With On, content that fits can still be dragged, but its limit stays 0, so it only stretches
// elastically. The policies govern dragging and release; scrollToPosition does not consult them.
bool ScrollContainer::canScroll(int axis) const {
  ScrollPolicy p = axis == 0 ? horizontalScrollPolicy : verticalScrollPolicy;
  if (p == ScrollPolicy::Off) return false;
  return p == ScrollPolicy::On || maxPosition(axis) > 0;
}
bool ScrollContainer::canScrollHorizontally() const { return canScroll(0); }
bool ScrollContainer::canScrollVertically() const { return canScroll(1); }

bool ScrollContainer::isAnimating() const {
  return mAxis[0].mode != Axis::Mode::Idle || mAxis[1].mode != Axis::Mode::Idle;
}

// Leaves the position where it is, even past an edge; after a press, dropTouch is what starts the
// way back.
void ScrollContainer::stopScrolling() {
  mAxis[0] = {};
  mAxis[1] = {};
  if (mTicker) mTicker->done = true;
  mTicker.reset();
}

void ScrollContainer::scrollToPosition(double horizontal, double vertical, double duration) {
  double to[2] = {std::clamp(horizontal, 0.0, maxPosition(0)),
                  std::clamp(vertical, 0.0, maxPosition(1))};
  if (duration <= 0) {
    // A throw or ease still running would overwrite the new position on the next frame.
    stopScrolling();
    applyScroll(to[0], to[1]);
    return;
  }
  for (int a = 0; a < 2; ++a) easeAxis(a, to[a], duration);
}

double ScrollContainer::pageSize(int axis) const {
  double explicitSize = axis == 0 ? pageWidth : pageHeight;
  double size = explicitSize > 0 ? explicitSize : (axis == 0 ? mViewWidth : mViewHeight);
  // A view without a size gives 1, so pageCount and pageIndex do not divide by zero.
  return size > 0 ? size : 1;
}

int ScrollContainer::pageCount(int axis) const {
  // The last page may be partial: a limit of 650 with pages of 200 is 3.25 steps, so 5 pages. The
  // tiny subtraction stops rounding noise from adding one: 3.0000000001 steps still make 4 pages.
  return static_cast<int>(std::ceil(maxPosition(axis) / pageSize(axis) - 1e-9)) + 1;
}

int ScrollContainer::pageIndex(int axis) const {
  int i = static_cast<int>(std::lround(mPos[axis] / pageSize(axis)));
  // An elastic stretch can put the position outside the pages: -150 with pages of 200 rounds to -1
  // and is reported as 0.
  return std::clamp(i, 0, pageCount(axis) - 1);
}

void ScrollContainer::scrollToPageIndex(int horizontal, int vertical, double duration) {
  int idx[2] = {std::clamp(horizontal, 0, pageCount(0) - 1),
                std::clamp(vertical, 0, pageCount(1) - 1)};
  // The start of a partial last page lies beyond the limit, and scrollToPosition clamps it: page 4
  // of 200 asks for 800 and gets 650.
  scrollToPosition(idx[0] * pageSize(0), idx[1] * pageSize(1), duration);
}

display::DisplayObject* ScrollContainer::hitTest(Point local) {
  if (!visible || !takesTouches() || disposed()) return nullptr;
  // Checked before the children, so content scrolled out of sight cannot be pressed.
  if (!localBounds().contains(local.x, local.y)) return nullptr;
  if (auto* hit = Container::hitTest(local)) return hit;
  return this;
}

// ---- touches ----

void ScrollContainer::onTouch(const TouchEvent& e) {
  // One finger is followed at a time. A second one landing meanwhile is ignored, and is not taken
  // up later when the first lifts.
  for (const Touch& t : e.touches()) {
    if (t.phase == TouchPhase::Began) {
      if (!mTouchId) beginTouch(t);
      continue;
    }
    if (!mTouchId || t.id != *mTouchId) continue;
    if (t.phase == TouchPhase::Moved)
      moveTouch(t);
    else
      endTouch(t);
  }
}

void ScrollContainer::beginTouch(const Touch& t) {
  mTouchId = t.id;
  // Held weakly: a control freed during the press is simply not told of a cancel.
  mPressed = t.target ? t.target->weak_from_this() : std::weak_ptr<display::DisplayObject>();
  mDragging = false;
  // A press catches a throw or a settle where it is, and is no tap then.
  mCaughtScroll = isAnimating();
  // Must follow the isAnimating check above, since it sets both axes idle.
  stopScrolling();
  mStart = mLast = t.getLocation(*this);
  mStartPos[0] = mPos[0];
  mStartPos[1] = mPos[1];
  mLastTime = t.timestampMs;
  mSamples.clear();
}

void ScrollContainer::startDrag(const Touch& t) {
  mDragging = true;
  auto pressed = mPressed.lock();
  mPressed.reset();
  if (pressed && pressed.get() != this) {
    mCancelling = true;
    display::Event cancel(EVENT_TOUCH_CANCEL, true, t.id);
    pressed->dispatchBubbling(cancel);
    mCancelling = false;
  }
  // shared_from_this needs the container to be owned by a shared_ptr.
  if (auto* s = stage()) s->retargetTouch(t.id, shared_from_this());
  // The content follows from the threshold on, so it does not jump by it.
  Point p = t.getLocation(*this);
  // With a threshold of 5, a press at 100 now at 108 has its start moved to 105, so the content
  // moves by 3. An axis still below the threshold keeps its start.
  double d[2] = {p.x - mStart.x, p.y - mStart.y};
  double* start[2] = {&mStart.x, &mStart.y};
  for (int a = 0; a < 2; ++a)
    if (std::abs(d[a]) >= dragThreshold) *start[a] += d[a] > 0 ? dragThreshold : -dragThreshold;
}

void ScrollContainer::moveTouch(const Touch& t) {
  Point p = t.getLocation(*this);
  if (!mDragging) {
    double dx = p.x - mStart.x, dy = p.y - mStart.y;
    // Only an axis that can scroll starts a drag, so a sideways swipe over a purely vertical list
    // stays with the pressed control.
    bool past = (canScroll(0) && std::abs(dx) >= dragThreshold) ||
                (canScroll(1) && std::abs(dy) >= dragThreshold);
    if (!past) return;
    startDrag(t);
  }
  double next[2] = {mPos[0], mPos[1]};
  double delta[2] = {p.x - mStart.x, p.y - mStart.y};
  for (int a = 0; a < 2; ++a) {
    if (!canScroll(a)) continue;
    double pos = mStartPos[a] - delta[a];
    double max = maxPosition(a);
    // Past an edge only a share of the distance counts: with elasticity 0.33, -30 becomes -9.9,
    // and 340 over a limit of 300 becomes 313.2. The raw position is worked out from the drag's
    // start each time, so the damping does not compound.
    if (pos < 0) pos *= elasticity;
    if (pos > max) pos = max + (pos - max) * elasticity;
    next[a] = pos;
  }
  // Last minus current gives the sample the sign of the scroll position, not of the finger. The
  // first sample reaches back to the press, because mLast and mLastTime stay put until the drag
  // starts.
  mSamples.push_back(
      {static_cast<double>(t.timestampMs - mLastTime), {mLast.x - p.x, mLast.y - p.y}});
  if (mSamples.size() > kMaxSamples) mSamples.erase(mSamples.begin());
  mLast = p;
  mLastTime = t.timestampMs;
  applyScroll(next[0], next[1]);
}

void ScrollContainer::endTouch(const Touch& t) {
  bool dragged = mDragging;
  // Saved first because dropTouch clears the samples, as it does the drag flag.
  std::vector<Sample> samples = std::move(mSamples);
  int64_t lastTime = mLastTime;
  dropTouch();
  if (!dragged) {
    if (!mCaughtScroll) onTap(t);
    return;
  }
  // The speed of the last moves, unless the finger rested before it let go.
  double velocity[2] = {0, 0};
  if (t.timestampMs - lastTime <= kVelocityWindowMs) {
    double dt = 0, d[2] = {0, 0};
    for (const auto& s : samples) {
      dt += s.dt;
      d[0] += s.d[0];
      d[1] += s.d[1];
    }
    // Four moves of 10 points in 16 ms each give 40 / 64 * 1000 = 625 points per second. Moves
    // that share one timestamp give no speed.
    if (dt > 0)
      for (int a = 0; a < 2; ++a) velocity[a] = canScroll(a) ? d[a] / dt * 1000 : 0;
  }
  release(velocity);
}

// Also the way out when another container takes the touch: no tap and no throw, just a settle for
// an axis past its edge.
void ScrollContainer::dropTouch() {
  mTouchId.reset();
  mPressed.reset();
  mDragging = false;
  mSamples.clear();
  if (!isAnimating()) {
    for (int a = 0; a < 2; ++a) settleAxis(a);
  }
}

void ScrollContainer::release(const double velocity[2]) {
  for (int a = 0; a < 2; ++a) {
    if (!canScroll(a)) continue;
    double max = maxPosition(a);
    if (snapToPages) {
      double size = pageSize(a);
      double at = mPos[a] / size;
      int page = static_cast<int>(std::lround(at));
      // Counting from floor and ceil keeps a throw from skipping a page: at 1.7, forward gives 2,
      // where rounding and adding one would give 3. Backward from 1.3 returns to page 1; backward
      // from exactly 1 goes to 0.
      if (velocity[a] > pageThrowVelocity) page = static_cast<int>(std::floor(at)) + 1;
      if (velocity[a] < -pageThrowVelocity) page = static_cast<int>(std::ceil(at)) - 1;
      page = std::clamp(page, 0, pageCount(a) - 1);
      easeAxis(a, std::min(page * size, max), pageDuration);
    } else if (mPos[a] < 0 || mPos[a] > max) {
      settleAxis(a);
    } else if (std::abs(velocity[a]) > kMinThrowVelocity) {
      mAxis[a] = {};
      mAxis[a].mode = Axis::Mode::Throw;
      mAxis[a].velocity = velocity[a];
      startTicker();
    }
  }
}

// ---- animation ----

void ScrollContainer::easeAxis(int axis, double to, double duration) {
  Axis& x = mAxis[axis];
  x = {};
  if (to == mPos[axis]) return;
  x.mode = Axis::Mode::Ease;
  x.from = mPos[axis];
  x.to = to;
  // Keeps tick from dividing by zero when the duration is 0.
  x.duration = std::max(duration, 1e-6);
  startTicker();
}

void ScrollContainer::settleAxis(int axis) {
  double max = maxPosition(axis);
  if (mPos[axis] < 0)
    easeAxis(axis, 0, bounceDuration);
  else if (mPos[axis] > max)
    easeAxis(axis, max, bounceDuration);
}

void ScrollContainer::startTicker() {
  // Whichever axis starts second joins the ticker already running.
  if (mTicker && !mTicker->done) return;
  mTicker = std::make_shared<Ticker>(*this);
  mTickerSub = mScheduler.add(mTicker);
}

void ScrollContainer::tick(double seconds) {
  double ms = seconds * 1000;
  double next[2] = {mPos[0], mPos[1]};
  for (int a = 0; a < 2; ++a) {
    Axis& x = mAxis[a];
    double max = maxPosition(a);
    if (x.mode == Axis::Mode::Throw) {
      next[a] += x.velocity * seconds;
      bool outside = next[a] < 0 || next[a] > max;
      // Raising the rate to the frame's milliseconds makes the slowdown independent of the frame
      // rate: over 16 ms, 0.998 leaves about 97% of the speed, the edge rate about 61%.
      x.velocity *= std::pow(outside ? kEdgeDeceleration : decelerationRate, ms);
      if (std::abs(x.velocity) < kMinThrowVelocity) {
        x = {};
        if (outside) {
          // Filled in by hand because easeAxis would start from mPos, which does not yet include
          // this frame's step.
          x.mode = Axis::Mode::Ease;
          x.from = next[a];
          x.to = next[a] < 0 ? 0 : max;
          x.duration = std::max(bounceDuration, 1e-6);
        }
      }
    } else if (x.mode == Axis::Mode::Ease) {
      x.elapsed += seconds;
      double t = std::min(1.0, x.elapsed / x.duration);
      next[a] = x.from + (x.to - x.from) * easeOutCubic(t);
      if (t >= 1) {
        next[a] = x.to;
        x = {};
      }
    }
  }
  // Retired before applyScroll, so that a scroll listener starting a new animation gets a ticker
  // of its own that is not then marked done.
  if (!isAnimating() && mTicker) {
    mTicker->done = true;
    mTicker.reset();
  }
  applyScroll(next[0], next[1]);
}

// An unchanged position sends nothing. Otherwise the position and the content are both updated
// before onScroll and the listeners run, so they see the new state.
void ScrollContainer::applyScroll(double h, double v) {
  if (h == mPos[0] && v == mPos[1]) return;
  mPos[0] = h;
  mPos[1] = v;
  mContent->x = -h;
  mContent->y = -v;
  onScroll();
  dispatchEventWith(EVENT_SCROLL);
}

}  // namespace platform::ui
