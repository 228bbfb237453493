#pragma once
// The display framework: the stage and its root object, the frame scheduler,
// input from the window, and the native display drawn above everything. It
// runs on the runtime's loop; stopping it stops frames, tweens and delayed
// calls, while platform timers and the native display go on.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/FrameRecord.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/ListenerList.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scope.h"

union SDL_Event;

namespace platform::display {

class DisplayFramework {
 public:
  // renderer may be null: nothing is drawn (most tests).
  DisplayFramework(runtime::Runtime& runtime, std::shared_ptr<render::Renderer> renderer,
                   double stageWidth = 1280, double stageHeight = 720);
  ~DisplayFramework();
  DisplayFramework(const DisplayFramework&) = delete;
  DisplayFramework& operator=(const DisplayFramework&) = delete;

  // The framework of the running client; null when there is none.
  static DisplayFramework* current();

  Stage& stage() { return *mStage; }
  const std::shared_ptr<Stage>& stagePtr() const { return mStage; }
  FrameScheduler& scheduler() { return mScheduler; }
  // Window pixels; drawn above the stage whether or not the framework runs.
  Container& nativeDisplay() { return *mNative; }
  render::Renderer* renderer() const { return mRenderer.get(); }

  // The root is created on the loop's next turn, then onRootCreated runs.
  void setRoot(std::function<DisplayObjectPtr()> factory, std::function<void()> onRootCreated);
  const DisplayObjectPtr& root() const { return mRoot; }

  void start();
  void stop();
  bool isStarted() const { return mStarted; }
  bool multitouchEnabled = true;

  void setViewport(const Rect& viewport) { mStage->setViewport(viewport); }
  // The window's size in pixels (the stage's size headless, when there is no renderer).
  int windowWidth() const;
  int windowHeight() const;
  runtime::Subscription addResizeListener(std::function<void(int w, int h)> fn);

  // Draws one frame now and writes it as PNG.
  bool screenshot(const std::string& path);
  // Frames drawn into the renderer; a frame in which nothing that shows has
  // changed is not drawn, and the window keeps the picture it has.
  int framesRendered() const { return mFramesRendered; }
  // Output pixels drawn into the renderer, and put on the screen by its
  // presents, since the start: a frame that changed a little draws and
  // shows a little where the renderer keeps its pixels.
  int64_t pixelsDrawn() const { return mPixelsDrawn; }
  int64_t pixelsPresented() const { return mPixelsPresented; }

  // Input in window pixels (what the window's events turn into; tests call these).
  void injectTouch(int64_t id, TouchPhase phase, double windowX, double windowY);
  // Keyboard and text events (SDL_KEYDOWN, SDL_TEXTEDITING, SDL_TEXTINPUT) go
  // here: the UI library's focused text input takes them.
  std::function<void(const SDL_Event&)> textEventHook;

 private:
  void pollInput();
  void frame();
  // Walks the tree into the next record.
  void record();
  // Draws the record of this turn.
  void draw(bool present);
  // The areas a presented frame redraws over the last one; none for the
  // whole frame (the renderer does not keep its pixels, or most changed).
  std::optional<std::vector<Rect>> changedAreas() const;

  runtime::Runtime& mRuntime;
  std::shared_ptr<render::Renderer> mRenderer;
  std::shared_ptr<Stage> mStage;
  std::shared_ptr<Container> mNative;
  FrameScheduler mScheduler;
  DisplayObjectPtr mRoot;
  std::function<DisplayObjectPtr()> mRootFactory;
  std::function<void()> mOnRootCreated;
  runtime::ListenerList<int, int> mResizeListeners;
  runtime::Scope mScope;
  int64_t mLastFrameMs = 0;
  int64_t mLastRenderMs = 0;
  static constexpr int64_t kRenderIntervalMs = 16;
  bool mStarted = false;
  bool mEverStarted = false;
  bool mMouseDown = false;
  int mFramesRendered = 0;
  int64_t mPixelsDrawn = 0, mPixelsPresented = 0;
  // This turn's record and the one on the screen.
  FrameRecord mRecord, mShown;
  uint32_t mShownColor = 0;
  // The screen lost its picture (exposed, resized) or has none yet.
  bool mMustDraw = true;
  DisplayFramework* mPrevious = nullptr;
};

}  // namespace platform::display
