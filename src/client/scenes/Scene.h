#pragma once
// The large picture under the screens: the city or the battlefield. A scene
// is made by id, loaded and built, faded in and out by its manager, and
// panned: dragged past a 4-point threshold, flung with a speed that decays
// by mFriction each frame, and always clamped so that it covers the screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "platform/display/Touch.h"
#include "platform/display/Tween.h"

namespace quorvel::scenes {

class SceneManager;

class Scene : public platform::display::Sprite {
 public:
  using Callback = std::function<void()>;
  using SceneCallback = std::function<void(Scene&)>;
  using Factory = std::function<std::shared_ptr<Scene>(int id, SceneManager* manager)>;

  Scene(int id, SceneManager* manager);
  ~Scene() override;

  // 2: the city, made at the first call and the same ever after; 3: a new
  // battle scene at every call; any other id: null. Id 2 makes a
  // MainMapScene and id 3 a BattleScene unless another maker is set.
  static std::shared_ptr<Scene> createScene(int id, SceneManager* manager);
  // Another maker for the id; null puts the game's own class back.
  static void setSceneClass(int id, Factory factory);
  // Lets go of the city kept for the run (a restart of the client).
  static void releaseMainMapScene();

  virtual int id() const { return mId; }
  // Loads the preload list through the start-up store, then builds.
  void load(Callback onLoaded = nullptr);
  // Fades the scene in or out; asking for the state it is in does nothing.
  // False when no transition started (and no callback will come).
  bool show(bool visible, SceneCallback onComplete = nullptr,
            SceneCallback beforeTransition = nullptr);
  // On the stage and fully faded in.
  bool isShow() const;
  void dispose() override;

  virtual void updateViewPort(const platform::display::Rect& viewPort) { (void)viewPort; }
  virtual std::vector<std::string> preloadList() const { return {}; }
  // Builds the content, sets the scene's size and calls done; the base throws.
  virtual void createScene(Callback done);

  void moveTo(double x, double y);
  double posX() const { return x; }
  double posY() const { return y; }
  void setPosX(double v) { moveTo(v, y); }
  void setPosY(double v) { moveTo(x, v); }
  // Brings the scene point to the screen's centre; ignored while one runs.
  void tweenMoveToCenter(double sceneX, double sceneY, Callback onComplete = nullptr,
                         double time = 0.5);

  bool audoDispose() const { return mAudoDispose; }
  void setAudoDispose(bool on) { mAudoDispose = on; }
  bool isDraging() const { return mIsDraging; }
  bool isFlinging() const { return mFlinging; }
  double sceneWidth() const { return mSceneWidth; }
  double sceneHeight() const { return mSceneHeight; }
  const platform::display::Rect& viewPort() const { return mViewPort; }
  const std::shared_ptr<platform::display::Sprite>& layer(int index) const;

  // The display object's tween properties and posX, posY (moves through moveTo).
  static const platform::display::TweenProperties& classTweenProperties();
  const platform::display::TweenProperties& tweenProperties() const override {
    return classTweenProperties();
  }

 protected:
  SceneManager* sceneManager() const { return mSceneManager; }

  int mId;
  double mSceneWidth = 0, mSceneHeight = 0;
  platform::display::Rect mViewPort{0, 0, 0, 0};
  SceneManager* mSceneManager;
  bool mIsDraging = false;
  std::shared_ptr<platform::display::Tween> mMoveTween;
  bool mAudoDispose = true;
  double mSpeedX = 0, mSpeedY = 0;
  double mFriction = 0.9;
  int64_t mTouchStartTime = 0;
  std::shared_ptr<platform::display::Sprite> mLayer1, mLayer2, mLayer3, mLayer4;
  std::vector<double> mPointX, mPointY;

 private:
  friend class SceneManager;
  class Fling;
  // The city outlives any one manager; it must not keep a dangling one.
  static void forgetManager(const SceneManager* manager);
  void onTouch(const platform::display::TouchEvent& event);
  void startFling();
  void stopFling();
  void flingFrame();
  void stopMoveTween();
  void listenToTouches(bool on);

  platform::runtime::Subscription mTouchListener;
  bool mFlinging = false;
  std::shared_ptr<Fling> mFling;
  // The fling and the centring move on the frame scheduler: the scene's own,
  // stopped with it.
  platform::runtime::Subscription mFlingRun;
  platform::runtime::Subscription mMoveRun;
};

}  // namespace quorvel::scenes
