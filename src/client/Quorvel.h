#pragma once
// The document class: the application's entry. It runs the update check,
// fits the 1280 x 720 stage into the screen, shows the three splash pictures
// on the native display, starts the display framework with the game root,
// keeps the screen awake, and suspends and resumes on deactivation and
// activation.
#include <memory>
#include <string>

#include "platform/display/DisplayFramework.h"
#include "platform/display/Image.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/TimedWait.h"
#include "platform/runtime/Timers.h"

namespace quorvel {

class Quorvel {
 public:
  enum class Phase { CheckingUpdate, WaitingForUpdater, Exiting, Splash, Started };

  // assetRoot: the asset pack's folder, of any name; it holds the splash
  // pictures (splash/start.png, splash/logo.png, splash/channel.png) and
  // every file the game loads. renderer may be null (tests).
  Quorvel(platform::runtime::Runtime& runtime, std::shared_ptr<platform::render::Renderer> renderer,
          std::string assetRoot);
  ~Quorvel();
  Quorvel(const Quorvel&) = delete;
  Quorvel& operator=(const Quorvel&) = delete;

  // The largest 1280:720 rectangle inside the screen, centred, its scale unrounded.
  static platform::display::Rect computeViewport(double screenWidth, double screenHeight);

  Phase phase() const { return mPhase; }
  platform::display::DisplayFramework* display() const { return mDisplay.get(); }
  bool isIOS() const { return mIsIOS; }
  // The splash picture on the native display now; null when none is.
  platform::display::Image* currentSplash() const { return mSplash.get(); }
  int splashIndex() const { return mSplashIndex; }
  // Told every opacity a splash picture takes, even one replaced in the same
  // millisecond; for checking the sequence.
  std::function<void(int picture, double alpha)> onSplashOpacity;

 private:
  void onUpdateChecked(bool needUpdate, bool accepted, bool failed);
  void setUpStage();
  void onRootCreated();
  void showSplash(int index);
  void fade(std::function<void()> next);
  void fadeStep(std::function<void()> next);
  void afterSplash();
  void onActivate(bool active);
  std::shared_ptr<platform::display::Texture> splashTexture(int index) const;

  platform::runtime::Runtime& mRuntime;
  std::shared_ptr<platform::render::Renderer> mRenderer;
  std::string mAssetRoot;
  std::unique_ptr<platform::display::DisplayFramework> mDisplay;
  std::shared_ptr<platform::display::Image> mSplash;
  int mSplashIndex = -1;
  platform::display::Rect mViewport;
  Phase mPhase = Phase::CheckingUpdate;
  bool mIsIOS = false;
  platform::runtime::Timer mSplashTimer;
  // The update check, then the splash pictures, named in the trace with
  // their times as each ends.
  platform::runtime::TimedWait mUpdateWait, mSplashWait;
  platform::runtime::Scope mScope;
};

}  // namespace quorvel
