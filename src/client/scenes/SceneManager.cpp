/*
 * Keeps one scene current and turns requests to load, show, hide or close it into fades and loads.
 * A switch makes the new scene current first, fades the old one out, and loads the new one from
 * the callback of that fade. showScene adds the fade-in once the load has ended.
 */
#include "client/scenes/SceneManager.h"

#include <stdexcept>
#include <string>

#include "client/Constants.h"

namespace quorvel::scenes {
using namespace quorvel::Constants;

SceneManager::~SceneManager() { Scene::forgetManager(this); }

std::shared_ptr<Scene> SceneManager::loadScene(int id, Callback onLoaded) {
  if (mCurrentScene && mCurrentScene->id() == id) {
    if (onLoaded) onLoaded();
    return mCurrentScene;
  }
  auto scene = Scene::createScene(id, this);
  if (!scene) throw std::invalid_argument("No scene of id " + std::to_string(id));
  auto old = mCurrentScene;
  mCurrentScene = scene;
  if (!old) {
    scene->load(std::move(onLoaded));
    return scene;
  }
  // Held weakly, so the fade does not keep the new scene alive. If it is gone or disposed when the
  // old one has faded, nothing loads and onLoaded is not called.
  std::weak_ptr<Scene> weakNew = scene;
  auto afterFade = [old, weakNew, onLoaded](Scene&) {
    if (old->audoDispose()) old->dispose();
    if (auto next = weakNew.lock(); next && !next->disposed()) next->load(onLoaded);
  };
  // A scene that is not on the stage has no fade to wait for: the switch
  // goes on at once rather than never.
  if (!old->show(false, afterFade)) afterFade(*old);
  return scene;
}

std::shared_ptr<Scene> SceneManager::showScene(int id, SceneCallback onComplete,
                                               SceneCallback beforeTransition) {
  // shared_from_this needs a manager owned by a shared_ptr.
  std::weak_ptr<SceneManager> weak = std::static_pointer_cast<SceneManager>(shared_from_this());
  return loadScene(id, [weak, onComplete, beforeTransition] {
    // The scene current when the load ends is the one shown.
    auto self = weak.lock();
    if (self && self->mCurrentScene) self->mCurrentScene->show(true, onComplete, beforeTransition);
  });
}

void SceneManager::showCurrentScene() {
  if (mCurrentScene) mCurrentScene->show(true);
}

void SceneManager::hideCurrentScene() {
  if (mCurrentScene) mCurrentScene->show(false);
}

void SceneManager::closeCurrentScene() {
  auto scene = mCurrentScene;
  if (!scene) return;
  std::weak_ptr<SceneManager> weak = std::static_pointer_cast<SceneManager>(shared_from_this());
  // The strong pointer keeps the scene alive through its fade. SceneID_Base is hidden but stays
  // current. The last test matters when another scene became current meanwhile: that one must not
  // be cleared.
  auto whenFaded = [weak, scene](Scene&) {
    if (scene->id() == SceneID_Base) return;
    scene->dispose();
    auto self = weak.lock();
    if (self && self->mCurrentScene == scene) self->mCurrentScene.reset();
  };
  if (!scene->show(false, whenFaded)) whenFaded(*scene);
}

bool SceneManager::isInMainScenen() const {
  return mCurrentScene && mCurrentScene->id() == SceneID_Base && mCurrentScene->isShow();
}

}  // namespace quorvel::scenes
