/*
 * Ties the display tree to the runtime's loop: one poller creates the root and turns SDL events
 * into touches, another advances the scheduler and shows the picture. A picture takes two steps:
 * record() walks the stage and the native display into mRecord, then draw() replays it, whole or
 * only where it differs from mShown, and swaps the two. mMustDraw overrides that comparison when
 * the screen's content cannot be relied on. start() and stop() gate the scheduler and touches; the
 * pollers and the drawing go on.
 */
#include "platform/display/DisplayFramework.h"

#include "platform/display/FrameDamage.h"

#include <SDL.h>

#include "platform/runtime/Trace.h"

namespace platform::display {
namespace {
DisplayFramework* gCurrent = nullptr;
}

DisplayFramework::DisplayFramework(runtime::Runtime& runtime,
                                   std::shared_ptr<render::Renderer> renderer, double stageWidth,
                                   double stageHeight)
    : mRuntime(runtime),
      mRenderer(std::move(renderer)),
      mStage(std::make_shared<Stage>(stageWidth, stageHeight)),
      mNative(std::make_shared<Container>()),
      mPrevious(gCurrent) {
  gCurrent = this;
  // Without a renderer, windowWidth() and windowHeight() read mStage, so the stage must exist
  // before this call.
  mStage->setViewport(
      {0, 0, static_cast<double>(windowWidth()), static_cast<double>(windowHeight())});
  mScope += mRuntime.addPoller(runtime::Phase::Input, [this] { pollInput(); });
  mScope += mRuntime.addPoller(runtime::Phase::Frame, [this] { frame(); });
  mLastFrameMs = mRuntime.clock().nowMs();
}

DisplayFramework::~DisplayFramework() {
  // The pollers capture this, so they are dropped before anything they use is taken down.
  mScope.clear();
  mScheduler.purge();
  mStage->dispose();
  mNative->dispose();
  // Frameworks are chained through mPrevious, so nested ones have to be destroyed in the reverse
  // order of their creation.
  gCurrent = mPrevious;
}

DisplayFramework* DisplayFramework::current() { return gCurrent; }

void DisplayFramework::setRoot(std::function<DisplayObjectPtr()> factory,
                               std::function<void()> onRootCreated) {
  mRootFactory = std::move(factory);
  mOnRootCreated = std::move(onRootCreated);
}

void DisplayFramework::start() {
  if (mStarted) return;
  mStarted = mEverStarted = true;
  mLastFrameMs = mRuntime.clock().nowMs();  // no jump for the time spent stopped
}

void DisplayFramework::stop() { mStarted = false; }

int DisplayFramework::windowWidth() const {
  return mRenderer ? mRenderer->outputWidth() : static_cast<int>(mStage->stageWidth());
}

int DisplayFramework::windowHeight() const {
  return mRenderer ? mRenderer->outputHeight() : static_cast<int>(mStage->stageHeight());
}

runtime::Subscription DisplayFramework::addResizeListener(std::function<void(int, int)> fn) {
  return mResizeListeners.add(std::move(fn));
}

void DisplayFramework::injectTouch(int64_t id, TouchPhase phase, double wx, double wy) {
  if (!mStarted) return;
  // With multitouch off, a finger that comes down while a touch is active is dropped; the mouse,
  // id 0, is let through.
  if (!multitouchEnabled && id != 0 && phase == TouchPhase::Began && mStage->activeTouches() > 0)
    return;
  Point p = mStage->windowToStage(wx, wy);
  mStage->processTouch(id, phase, p.x, p.y, mRuntime.clock().nowMs());
}

void DisplayFramework::pollInput() {
  if (!mRootFactory && !mRoot) {
    // nothing to create
  } else if (!mRoot && mRootFactory) {
    // Factory and callback are taken off their members before they are called, so each runs once
    // and a setRoot made from inside them is not wiped afterwards. A factory that returns null is
    // not tried again, yet the callback still runs.
    auto factory = std::move(mRootFactory);
    mRootFactory = nullptr;
    mRoot = factory();
    if (mRoot) mStage->addChild(mRoot);
    if (mOnRootCreated) {
      auto cb = std::move(mOnRootCreated);
      mOnRootCreated = nullptr;
      cb();
    }
  }
  // Without SDL's event subsystem there is no queue to read; the root above is created all the
  // same.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        mRuntime.exit(0);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            mRuntime.setActive(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            mRuntime.setActive(true);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // Set before the listeners run: areas worked out against the old size would be no use,
            // so the next picture is drawn whole.
            mMustDraw = true;
            mResizeListeners.dispatch("resize listener", {}, windowWidth(), windowHeight());
            break;
          }
          case SDL_WINDOWEVENT_EXPOSED:
            mMustDraw = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id; they are skipped because the
        // finger events below already bring them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mMouseDown = true;
        injectTouch(0, TouchPhase::Began, e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mMouseDown) break;
        injectTouch(0, TouchPhase::Moved, e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mMouseDown = false;
        injectTouch(0, TouchPhase::Ended, e.button.x, e.button.y);
        break;
      // SDL gives finger positions as fractions of the window, so 0.5 across a 1280 pixel window
      // becomes 640.
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        // Finger ids start at 1: 0 is the mouse.
        injectTouch(static_cast<int64_t>(e.tfinger.fingerId) + 1, phase,
                    e.tfinger.x * windowWidth(), e.tfinger.y * windowHeight());
        break;
      }
      case SDL_KEYDOWN:
      case SDL_TEXTEDITING:
      case SDL_TEXTINPUT:
        if (textEventHook) textEventHook(e);
        break;
      default:
        break;
    }
  }
}

void DisplayFramework::frame() {
  int64_t now = mRuntime.clock().nowMs();
  double dt = (now - mLastFrameMs) / 1000.0;
  // Moved on while stopped too, so the scheduler gets only the time since the last turn: from 1000
  // to 1016 ms is 0.016 s.
  mLastFrameMs = now;
  if (mStarted && dt > 0) mScheduler.advanceTime(dt);
  // About sixty pictures a second in a window; the turns between them stay
  // short, so millisecond timers keep their time. A picture equal to the one
  // on the screen is not drawn again: at rest a window costs the walk of the
  // tree only. Headless, nobody looks: a picture is drawn only for a screenshot.
  if (mRenderer && !mRenderer->headless() &&
      (mFramesRendered == 0 || now - mLastRenderMs >= kRenderIntervalMs)) {
    // Set even when nothing is drawn afterwards, so that the walk in record() keeps to the
    // interval as well.
    mLastRenderMs = now;
    const uint32_t clear = mStage->color;
    record();
    // The clear colour reaches the renderer apart from the record, so it is compared on its own.
    if (mMustDraw || !(mRecord == mShown) || clear != mShownColor) draw(true);
  }
}

// The stage stays out of the picture until the first start(), and stays in it after a stop(). The
// native display comes last, to lie on top, and gets a default state because its coordinates are
// window pixels already.
void DisplayFramework::record() {
  mRecord.clear();
  if (mEverStarted) {
    RenderState base;
    base.world = mStage->stageToWindow();
    mStage->render(mRecord, base);
  }
  mNative->render(mRecord, RenderState{});
}

// Needs a renderer, which both callers check, and a record() just before. Missing areas mean the
// whole output is drawn; an empty list means the change shows nowhere, so nothing is drawn, but
// the frame still counts and its record becomes the shown one.
void DisplayFramework::draw(bool present) {
  const std::optional<std::vector<Rect>> areas =
      present ? changedAreas() : std::optional<std::vector<Rect>>{};
  if (!areas) {
    mRenderer->beginFrame(mStage->color);
    mRecord.replay(*mRenderer);
    mRenderer->endFrame(present);
    const int64_t whole = int64_t{mRenderer->outputWidth()} * mRenderer->outputHeight();
    mPixelsDrawn += whole;
    if (present) mPixelsPresented += whole;
  } else if (!areas->empty()) {
    // Each area drawn over what the screen shows, then only the areas shown;
    // nothing when the change is off the output.
    for (const Rect& area : *areas) {
      mRenderer->beginFrameIn(mStage->color, area);
      mRecord.replay(*mRenderer, area);
      mRenderer->endFrame(false);
      mPixelsDrawn += static_cast<int64_t>(area.width * area.height);
    }
    mPixelsPresented += mRenderer->presentAreas(*areas);
  }
  ++mFramesRendered;
  // mRecord now holds the older picture, which the next record() clears.
  std::swap(mRecord, mShown);
  mShownColor = mStage->color;
  // What a frame that is not presented leaves on the screen is not known.
  mMustDraw = !present;
}

// Areas make sense only over a known picture: one that was presented, has the same clear colour
// and is still in the renderer. Otherwise the result is empty and draw() does the whole output.
std::optional<std::vector<Rect>> DisplayFramework::changedAreas() const {
  if (mMustDraw || mStage->color != mShownColor || !mRenderer->keepsPixels()) return {};
  const double w = mRenderer->outputWidth(), h = mRenderer->outputHeight();
  const std::vector<Rect> areas = frameDamage(mShown, mRecord, w, h);
  // Past about half the output, clipping saves less than it costs.
  double covered = 0;
  for (const Rect& a : areas) covered += a.width * a.height;
  // On a 1280 by 720 output half is 460800 pixels: one area of 800 by 600, 480000 pixels, leads to
  // a whole frame. Areas are summed one by one, so any overlap would count twice.
  if (covered > 0.5 * w * h) return {};
  return areas;
}

// Works headless and while stopped. As the frame is not presented, draw() leaves mMustDraw set and
// the next frame in a window is drawn whole.
bool DisplayFramework::screenshot(const std::string& path) {
  if (!mRenderer) {
    runtime::trace("screenshot: no renderer");
    return false;
  }
  record();
  draw(false);
  return mRenderer->writePng(path);
}

}  // namespace platform::display
