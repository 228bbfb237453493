#pragma once
// Holds the one current scene on the map layer and switches scenes with
// fades. The current scene changes at the start of a switch; the old one
// fades out, is disposed unless it lives for the run, and then the new one
// loads.
#include <functional>
#include <memory>

#include "client/Context.h"
#include "client/scenes/Scene.h"
#include "platform/display/Container.h"

namespace quorvel::scenes {

class SceneManager : public platform::display::Sprite {
 public:
  using Callback = Scene::Callback;
  using SceneCallback = Scene::SceneCallback;

  // context: what the scenes reach (the on-demand store, the sound); none
  // leaves them without (a bare test).
  explicit SceneManager(const Context* context = nullptr) : mContext(context) {}
  ~SceneManager() override;

  // Makes the scene of the id current and loads it. Throws
  // std::invalid_argument for an id no scene class answers to.
  std::shared_ptr<Scene> loadScene(int id, Callback onLoaded = nullptr);
  std::shared_ptr<Scene> showScene(int id, SceneCallback onComplete = nullptr,
                                   SceneCallback beforeTransition = nullptr);
  void showCurrentScene();
  void hideCurrentScene();
  void closeCurrentScene();
  const std::shared_ptr<Scene>& currentScene() const { return mCurrentScene; }
  bool isInMainScenen() const;
  const Context* context() const { return mContext; }

 private:
  const Context* mContext;
  std::shared_ptr<Scene> mCurrentScene;
};

}  // namespace quorvel::scenes
