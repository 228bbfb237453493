#pragma once
// The city: shows the city scene after login and after each battle, and
// with it the main screen's bars, and hears the taps on its buildings.
#include <functional>
#include <memory>
#include <string>

#include "client/controller/Controller.h"
#include "platform/runtime/Scope.h"

namespace quorvel::scenes {
class Scene;
}

namespace quorvel::controller {

class BuildingController : public Controller {
 public:
  explicit BuildingController(std::string name = "Building");
  ~BuildingController() override;

  // Shows the city scene (loading it on first use). Once it is ready, just
  // before it fades in: keeps it, listens to its building and harvest taps,
  // opens the main screen's bars, then calls onReady. When the city is on
  // stage already nothing of this runs, onReady included.
  void showMainScene(std::function<void()> onReady = nullptr);

  // The city scene, once shown in this session.
  const std::shared_ptr<scenes::Scene>& mainScene() const { return mState->mainScene; }

 private:
  void onSceneReady(scenes::Scene& scene, const std::function<void()>& onReady);

  struct State {
    std::shared_ptr<scenes::Scene> mainScene;
    // The taps of the scene shown last.
    std::unique_ptr<platform::runtime::Scope> sceneListeners;
  };
  PerSession<State> mState{this};
};

}  // namespace quorvel::controller
