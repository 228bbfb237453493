/*
 * Ties the arena's hooks to the running client. Each hook is a lambda that looks up its
 * controller, model or scene at the moment it is called, so the hooks can be made before those
 * exist. When what a hook needs is absent, an action does nothing and a query falls back to a
 * fixed answer.
 */
#include "client/controller/arena/Hooks.h"

#include "client/Context.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/JunZhuController.h"
#include "client/controller/MainViewsController.h"
#include "client/controller/MilitaryController.h"
#include "client/model/BuildingModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/scenes/SceneManager.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller::arena {

namespace {
ControllerManager* controllers(Context& c) { return c.controllersPtr; }
}  // namespace

Hooks Hooks::of(Context& context) {
  // The lambdas copy this pointer, not the context itself, so the context must outlive every copy
  // of the returned hooks.
  Context* c = &context;
  Hooks hooks;
  hooks.notice = [c](const std::string& text) {
    if (auto* m = controllers(*c)) m->mainViewController()->showMainMessage(text);
  };
  hooks.inCity = [c] { return c->hasScenes() && c->scenes().isInMainScenen(); };
  hooks.hasActiveArmy = [c] {
    return c->modelsPtr && c->models().militaryModel()->hasAcitveArmyUnit();
  };
  hooks.allUnitsFull = [c] {
    // Without models the units count as full, while hasActiveArmy answers false.
    if (!c->modelsPtr) return true;
    const auto cap = static_cast<int>(c->models().junZhuModel()->maxNumInArmyUnit());
    return c->models().militaryModel()->isAllArmyUnitsFull(cap);
  };
  hooks.showFormation = [c] {
    if (auto* m = controllers(*c)) m->militaryController()->showBuZhenView();
  };
  hooks.buyActionPoint = [c] {
    if (auto* m = controllers(*c)) m->junZhuController()->buyActionPoint();
  };
  hooks.autoAllocArmy = [c] {
    auto* m = controllers(*c);
    // 0 also stands for no controllers, so it doesn't prove that an allocation was sent.
    return m ? m->militaryController()->autoAllocArmy() : 0;
  };
  hooks.showBarracks = [c] {
    auto* m = controllers(*c);
    if (!m || !c->modelsPtr) return;
    auto building = c->models().buildingModel();
    int barracks = 12;
    // The first id with a level above 0 wins: with levels 0, 3 and 5 for 12, 13 and 14, the screen
    // opens for 13. When none is built, the 12 set above stays.
    for (int id : {12, 13, 14})
      if (building->getBuildingLv(id) > 0) {
        barracks = id;
        break;
      }
    m->buildingController()->showBingYingView(barracks);
  };
  hooks.updateSourceBar = [c] {
    if (auto* m = controllers(*c)) m->mainViewController()->updateMainSourceView2();
  };
  return hooks;
}

}  // namespace quorvel::controller::arena
