/*
 * Gives the city and the battle their common base: four layers, loading, showing with a fade, and
 * a view that can be dragged, flung or tweened. load fetches the preload list and then runs the
 * derived createScene; show puts the scene on its manager and starts listening to touches. Drags
 * and flings end in moveTo, which keeps the scene over the view and reports the view port. A
 * registry of factories makes scenes by id and keeps one city for reuse.
 */
#include "client/scenes/Scene.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "client/Constants.h"
#include "client/Game.h"
#include "client/scenes/BattleScene.h"
#include "client/scenes/MainMapScene.h"
#include "client/scenes/SceneManager.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/TweenMaker.h"
#include "client/utils/pool/ObjectPool.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Trace.h"

namespace quorvel::scenes {
using namespace quorvel::Constants;
namespace {

using platform::display::DisplayFramework;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using utils::TweenMaker;
using utils::pool::ObjectPool;

struct Classes {
  std::map<int, Scene::Factory> factories;
  // This strong reference keeps the city alive while it is off stage, until releaseMainMapScene or
  // a new class for its id drops it.
  std::shared_ptr<Scene> mainMapScene;
};

// The game's own class of the id: the city or a battle.
Scene::Factory gameSceneClass(int id) {
  if (id == SceneID_Base)
    return
        [](int id, SceneManager* manager) { return std::make_shared<MainMapScene>(id, manager); };
  if (id == SceneID_Battle)
    return [](int id, SceneManager* manager) { return std::make_shared<BattleScene>(id, manager); };
  return nullptr;
}

// Built on first use, so setSceneClass works whatever the order of static initialisation.
Classes& classes() {
  static Classes c = [] {
    Classes made;
    made.factories[SceneID_Base] = gameSceneClass(SceneID_Base);
    made.factories[SceneID_Battle] = gameSceneClass(SceneID_Battle);
    return made;
  }();
  return c;
}

platform::display::FrameScheduler* scheduler() {
  auto* fw = DisplayFramework::current();
  return fw ? &fw->scheduler() : nullptr;
}

// Drags that move less than this per touch event are ignored.
constexpr double kDragThreshold = 4;
// Counted from the start of the touch: with a start at 1000, a move at 1060 shifts the scene but
// is not yet flagged as a drag, and one at 1100 is.
constexpr int64_t kDragFlagMs = 100;
constexpr int64_t kFlingMaxMs = 500;
constexpr double kFlingStopSpeed = 0.1;

}  // namespace

// The fling, moved on once per display frame.
class Scene::Fling : public platform::display::Animatable {
 public:
  // Held weakly, so a fling still in the scheduler does not keep a released scene alive.
  explicit Fling(std::weak_ptr<Scene> scene) : mScene(std::move(scene)) {}
  void advanceTime(double) override {
    auto scene = mScene.lock();
    if (!scene || scene->disposed() || !scene->mFlinging) {
      mDone = true;
      return;
    }
    scene->flingFrame();
    if (!scene->mFlinging) mDone = true;
  }
  bool isComplete() const override { return mDone; }

 private:
  std::weak_ptr<Scene> mScene;
  bool mDone = false;
};

Scene::Scene(int id, SceneManager* manager)
    : mId(id),
      mSceneManager(manager),
      mLayer1(std::make_shared<platform::display::Sprite>()),
      mLayer2(std::make_shared<platform::display::Sprite>()),
      mLayer3(std::make_shared<platform::display::Sprite>()),
      mLayer4(std::make_shared<platform::display::Sprite>()) {
  addChild(mLayer1);
  addChild(mLayer2);
  addChild(mLayer3);
  addChild(mLayer4);
}

Scene::~Scene() = default;

void Scene::setSceneClass(int id, Factory factory) {
  classes().factories[id] = factory ? std::move(factory) : gameSceneClass(id);
  // Without this, createScene would go on handing out a city of the former class.
  if (id == SceneID_Base) classes().mainMapScene.reset();
}

// The scene holds its manager as a raw pointer and the kept city can outlive it. The comparison
// spares a city that createScene has already given to another manager.
void Scene::forgetManager(const SceneManager* manager) {
  auto& city = classes().mainMapScene;
  if (city && city->mSceneManager == manager) city->mSceneManager = nullptr;
}

void Scene::releaseMainMapScene() { classes().mainMapScene.reset(); }

std::shared_ptr<Scene> Scene::createScene(int id, SceneManager* manager) {
  auto& c = classes();
  if (id != SceneID_Base && id != SceneID_Battle) return nullptr;
  if (id == SceneID_Base && c.mainMapScene) {
    c.mainMapScene->mSceneManager = manager;
    return c.mainMapScene;
  }
  auto it = c.factories.find(id);
  if (it == c.factories.end() || !it->second) return nullptr;
  auto scene = it->second(id, manager);
  if (scene && id == SceneID_Base) c.mainMapScene = scene;
  return scene;
}

const std::shared_ptr<platform::display::Sprite>& Scene::layer(int index) const {
  switch (index) {
    case 1:
      return mLayer1;
    case 2:
      return mLayer2;
    case 3:
      return mLayer3;
    case 4:
      return mLayer4;
    default:
      throw std::out_of_range("Scene layers are 1 to 4: " + std::to_string(index));
  }
}

void Scene::createScene(Callback) {
  throw std::logic_error("Must implement createScene method in the derived class!");
}

// The scene must be owned by a shared_ptr. The callbacks hold it weakly, so if it is released or
// disposed while assets load, nothing is built and onLoaded never runs.
void Scene::load(Callback onLoaded) {
  std::weak_ptr<Scene> weak = std::static_pointer_cast<Scene>(shared_from_this());
  auto build = [weak, onLoaded] {
    auto self = weak.lock();
    if (!self || self->disposed()) return;
    self->createScene([weak, onLoaded] {
      auto s = weak.lock();
      if (s && !s->disposed() && onLoaded) onLoaded();
    });
  };
  std::vector<std::string> list = preloadList();
  const auto& assets = Game::assets();
  if (list.empty()) {
    build();
    return;
  }
  if (!assets) {
    platform::runtime::trace("scene " + std::to_string(id()) +
                             ": no asset store for its preload list; built without it");
    build();
    return;
  }
  assets->enqueue(list);
  assets->loadQueue([build](double ratio) {
    if (ratio >= 1) build();
  });
}

// False during a fade-in, for example at alpha 0.4.
bool Scene::isShow() const { return stage() != nullptr && alpha >= 1; }

bool Scene::show(bool visible, SceneCallback onComplete, SceneCallback beforeTransition) {
  const bool onStage = stage() != nullptr;
  if (visible == onStage) return false;
  auto self = std::static_pointer_cast<Scene>(shared_from_this());
  std::weak_ptr<Scene> weak = self;
  auto done = [weak, onComplete] {
    auto s = weak.lock();
    if (s && onComplete) onComplete(*s);
  };
  if (visible) {
    if (!mSceneManager) return false;
    if (beforeTransition) beforeTransition(*this);
    auto manager = std::static_pointer_cast<SceneManager>(mSceneManager->shared_from_this());
    listenToTouches(true);
    return TweenMaker::addChildByFadeIn(manager, self, done);
  }
  stopMoveTween();
  // A fade-in still running would keep the fade-out from starting.
  if (auto* sched = scheduler()) sched->removeTweens(this);
  if (beforeTransition) beforeTransition(*this);
  listenToTouches(false);
  stopFling();
  // With the listener gone the end of the touch will not arrive, so the flag is cleared here; left
  // set, it would make the city ignore building taps when shown again.
  mIsDraging = false;
  return TweenMaker::removeChildByFadeOut(self, done);
}

void Scene::dispose() {
  if (disposed()) return;
  // Fades out (a disposed scene draws nothing) and leaves its manager when
  // the fade ends; a parent disposing its children lets go of it anyway.
  if (!weak_from_this().expired()) show(false);
  // Repeated here because show(false) does nothing for a scene off stage and is skipped when no
  // shared_ptr owns it.
  stopMoveTween();
  stopFling();
  listenToTouches(false);
  Sprite::dispose();
}

void Scene::listenToTouches(bool on) {
  if (!on) {
    mTouchListener.reset();
  } else if (!mTouchListener) {
    // The listener lives in this scene's own list, so it cannot outlive it.
    mTouchListener = addEventListener(platform::display::EVENT_TOUCH, [this](auto& e) {
      auto keep = shared_from_this();  // a drag may end with the scene let go
      if (auto* touch = dynamic_cast<TouchEvent*>(&e)) onTouch(*touch);
    });
  }
}

void Scene::onTouch(const TouchEvent& event) {
  if (!(mSceneWidth > 0) || !(mSceneHeight > 0)) return;
  const platform::display::Touch* touch = event.getTouch(this);
  if (!touch) return;
  switch (touch->phase) {
    case TouchPhase::Began:
      mPointX.clear();
      mPointY.clear();
      mTouchStartTime = touch->timestampMs;
      break;
    case TouchPhase::Moved: {
      auto now = globalToLocal({touch->globalX, touch->globalY});
      auto before = globalToLocal({touch->previousGlobalX, touch->previousGlobalY});
      const double dx = now.x - before.x, dy = now.y - before.y;
      // Tested per event, not over the whole touch: a step of (3, 2) is about 3.6 and ignored, (3,
      // 4) is 5 and moves.
      if (std::hypot(dx, dy) <= kDragThreshold) break;
      moveTo(x + dx, y + dy);
      // Global points are stored, since local ones would shift with the scene that the drag moves.
      mPointX.push_back(touch->globalX);
      mPointY.push_back(touch->globalY);
      mIsDraging = touch->timestampMs - mTouchStartTime >= kDragFlagMs;
      break;
    }
    case TouchPhase::Ended: {
      mIsDraging = false;
      stopFling();
      const size_t n = mPointX.size();
      if (touch->timestampMs - mTouchStartTime < kFlingMaxMs && n > 2) {
        // The speed per frame is twice the last step: points 300, 310, 322 give 24. At least three
        // accepted moves are needed, so a tap or a single jerk does not fling.
        mSpeedX = 2 * (mPointX[n - 1] - mPointX[n - 2]);
        mSpeedY = 2 * (mPointY[n - 1] - mPointY[n - 2]);
        startFling();
      }
      break;
    }
  }
}

void Scene::startFling() {
  auto* sched = scheduler();
  if (!sched) return;
  mFlinging = true;
  mFling = std::make_shared<Fling>(std::static_pointer_cast<Scene>(shared_from_this()));
  mFlingRun = sched->add(mFling);
}

void Scene::stopFling() {
  mFlinging = false;
  mFlingRun.reset();
  mFling.reset();
}

// The speed is tested before friction is applied, so the frame that finds it too low still moves
// once and then ends the fling. moveTo rounds, so the slow tail may not show.
void Scene::flingFrame() {
  const bool last = std::fabs(mSpeedX) < kFlingStopSpeed && std::fabs(mSpeedY) < kFlingStopSpeed;
  mSpeedX *= mFriction;
  mSpeedY *= mFriction;
  moveTo(x + mSpeedX, y + mSpeedY);
  if (last) mFlinging = false;
}

void Scene::moveTo(double px, double py) {
  if (!std::isfinite(px) || !std::isfinite(py)) return;
  px = std::round(px);
  py = std::round(py);
  // Keeps the scene's edges outside the view, provided it is at least as large. With a view of
  // 1000 and a scene of 2122, px -1200 becomes -1122 and px 50 becomes 0.
  if (px + mSceneWidth < GameWidth)
    px = GameWidth - mSceneWidth;
  else if (px > 0)
    px = 0;
  if (py + mSceneHeight < GameHeight)
    py = GameHeight - mSceneHeight;
  else if (py > 0)
    py = 0;
  x = px;
  y = py;
  // The view port is in scene coordinates: a scene at x -300 shows from 300 on.
  mViewPort = {-px, -py, static_cast<double>(GameWidth), static_cast<double>(GameHeight)};
  updateViewPort(mViewPort);
}

void Scene::tweenMoveToCenter(double sceneX, double sceneY, Callback onComplete, double time) {
  // A second request during a move is dropped together with its onComplete.
  if (mMoveTween) return;
  auto* sched = scheduler();
  if (!sched) return;
  auto self = std::static_pointer_cast<Scene>(shared_from_this());
  mMoveTween = ObjectPool::createTween(self, time);
  // Puts the scene point in the middle of the view: with a view of 1000, sceneX 700 gives posX
  // -200.
  mMoveTween->animate("posX", GameWidth / 2.0 - sceneX).animate("posY", GameHeight / 2.0 - sceneY);
  std::weak_ptr<Scene> weak = self;
  mMoveTween->onComplete = [weak, onComplete] {
    auto s = weak.lock();
    if (!s) return;
    // The tween is given back and the pointer cleared before onComplete runs, so the callback can
    // start another move.
    ObjectPool::releaseTween(s->mMoveTween);
    s->mMoveTween.reset();
    if (onComplete) onComplete();
  };
  mMoveRun = sched->add(mMoveTween);
}

void Scene::stopMoveTween() {
  if (!mMoveTween) return;
  // Cleared first, so that stopping runs no callback and the tween is released once, below.
  mMoveTween->onComplete = nullptr;
  mMoveRun.reset();
  // Hiding stops every tween of the scene, not only the move.
  if (auto* sched = scheduler()) sched->removeTweens(this);
  ObjectPool::releaseTween(mMoveTween);
  mMoveTween.reset();
}

const platform::display::TweenProperties& Scene::classTweenProperties() {
  using platform::display::TweenProperties;
  // Lets tweens animate "posX" and "posY" by name, on top of the properties of Sprite.
  static const TweenProperties table(
      "Scene", &Sprite::classTweenProperties(),
      {
          TweenProperties::accessor<Scene>("posX", &Scene::posX, &Scene::setPosX),
          TweenProperties::accessor<Scene>("posY", &Scene::posY, &Scene::setPosY),
      });
  return table;
}

}  // namespace quorvel::scenes
