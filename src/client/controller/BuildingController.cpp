#include "client/controller/BuildingController.h"

#include <utility>

#include "client/Constants.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MainViewsController.h"
#include "client/events/UIEvent.h"
#include "client/scenes/SceneManager.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using platform::runtime::trace;

BuildingController::BuildingController(std::string name) : Controller(std::move(name)) {}

BuildingController::~BuildingController() = default;

void BuildingController::showMainScene(std::function<void()> onReady) {
  if (!hasContext() || !ctx().hasScenes()) {
    trace("building: no scene manager; the city is not shown");
    return;
  }
  ctx().scenes().showScene(
      Constants::SceneID_Base, nullptr,
      scope().guard([this, onReady = std::move(onReady)](scenes::Scene& scene) {
        onSceneReady(scene, onReady);
      }));
}

void BuildingController::onSceneReady(scenes::Scene& scene, const std::function<void()>& onReady) {
  mState->mainScene = std::static_pointer_cast<scenes::Scene>(scene.shared_from_this());
  auto& listeners = mState->sceneListeners;
  listeners = std::make_unique<platform::runtime::Scope>();
  // The building screens come with the city's features; until then a tap is traced.
  for (const char* type :
       {events::UIEvent::UI_BUILDING_TRIGGERED, events::UIEvent::UI_RES_TRIGGERED})
    *listeners += scene.addEventListener(type, [type](platform::display::Event& e) {
      const auto* id = e.dataAs<int>();
      trace(std::string("building: ") + type + " " + (id ? std::to_string(*id) : "?"));
    });
  ctx().controllers().mainViewController()->showMainViews();
  if (onReady) onReady();
}

}  // namespace quorvel::controller
