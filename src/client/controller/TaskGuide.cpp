// The beginner's guide of the task controller: story lines in the dialog,
// then one arrow step after another.
#include <cmath>
#include <utility>

#include "client/Constants.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/TaskController.h"
#include "client/model/BuildingModel.h"
#include "client/model/ModelManager.h"
#include "client/model/TableSource.h"
#include "client/model/TaskSystemModel.h"
#include "client/scenes/MainMapScene.h"
#include "client/scenes/SceneManager.h"
#include "client/view/ControlReach.h"
#include "client/view/PaidMark.h"
#include "client/view/ViewManager.h"
#include "client/view/building/XueFuView.h"
#include "client/view/main/MainMenuView.h"
#include "client/view/task/GuideArrow.h"
#include "client/view/task/XinShouYinDaoView.h"
#include "client/xp/Messages.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Touch.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ControlEvents.h"

namespace quorvel::controller {

using platform::runtime::trace;

using model::TaskModel;
using platform::display::DisplayObject;
using utils::Value;
using view::task::GuideArrow;
using view::task::XinShouYinDaoView;

namespace {

constexpr const char* kTag = "[guide] ";
// The automatic tap's finger; no player's touch has this id.
constexpr int64_t AutoTapTouchId = 0x6775696465;

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// Whether the object or what holds it spends money, or stands on the
// message layer (boxes and the payment confirmation): never tapped for the player.
bool refusedForAutoTap(const DisplayObject* o) {
  for (; o; o = o->parent()) {
    if (view::isPaid(*o)) return true;
    if (auto* screen = dynamic_cast<const view::View*>(o);
        screen && screen->layer() >= Constants::LayerMsg)
      return true;
  }
  return false;
}

}  // namespace

TaskController::GuideWorld& TaskController::world() {
  if (!mWorld) mWorld = gameWorld();
  return *mWorld;
}

TaskController::GuideWorld TaskController::gameWorld() const {
  GuideWorld w;
  if (!hasContext()) return w;
  const Context* c = &ctx();
  auto city = [c]() -> scenes::MainMapScene* {
    if (!c->hasScenes()) return nullptr;
    return dynamic_cast<scenes::MainMapScene*>(c->scenes().currentScene().get());
  };
  w.cityShown = [c] { return c->hasScenes() && c->scenes().isInMainScenen(); };
  w.screen = [c](const std::string& key) -> std::shared_ptr<view::View> {
    if (!c->hasScreens()) return nullptr;
    auto v = c->screens().getInStageView(key);
    if (!v || v->inTransition() || v->waitingOpen()) return nullptr;
    return v;
  };
  w.buildingButton = [city](int id) -> std::shared_ptr<DisplayObject> {
    auto* scene = city();
    auto* button = scene ? scene->getBuildingButton(id) : nullptr;
    return button ? button->shared_from_this() : nullptr;
  };
  w.buildingLevel = [c](int id) {
    if (!c->modelsPtr) return 0;
    auto building = c->models().findModelAs<model::BuildingModel>("Building");
    return building ? building->getBuildingLv(id) : 0;
  };
  w.createBuilding = [c](int id) {
    if (c->controllersPtr) c->controllers().buildingController()->createBuilding(id);
  };
  w.moveToBuilding = [city](int id) {
    if (auto* scene = city()) scene->moveToBuilding(id);
  };
  w.stage = []() -> platform::display::Stage* {
    auto* display = platform::display::DisplayFramework::current();
    return display ? &display->stage() : nullptr;
  };
  return w;
}

std::shared_ptr<TaskModel> TaskController::guideTask() const {
  // A record of the task id alone: the guide plays on when its task leaves
  // (the server may end it meanwhile), and never holds the removed model.
  if (mState->guide.task <= 0) return nullptr;
  auto record = model::Model::create<TaskModel>(std::string());
  record->set(TaskModel::Task, mState->guide.task);
  return record;
}

std::shared_ptr<GuideArrow> TaskController::shownArrow() const {
  const auto& arrow = mState->arrow.arrow;
  return arrow && arrow->parent() ? arrow : nullptr;
}

platform::runtime::Subscription TaskController::later(double seconds, std::function<void()> fn) {
  auto* display = platform::display::DisplayFramework::current();
  if (!display) return {};
  const uint64_t generation = mState->guide.generation;
  return display->scheduler().delayCall(
      seconds, scope().guard([this, generation, fn = std::move(fn)] {
        if (mState->guide.generation != generation || generation == 0) return;
        fn();
      }));
}

// ---- starting and stopping -----------------------------------------------------

void TaskController::onNewTask(int taskId) {
  auto model = tasks();
  auto task = model ? model->getTaskModel(taskId) : nullptr;
  if (!task) return;
  if (mState->guide.waitOpen && !task->autoClick()) {
    trace(std::string(kTag) + "task " + std::to_string(taskId) +
          " gets no guide: another guide's dialog is about to open");
    return;
  }
  if (!cityShown()) {
    auto* display = platform::display::DisplayFramework::current();
    if (!display) return;
    scope() += display->scheduler().delayCall(GuidePoll,
                                              scope().guard([this, taskId] { onNewTask(taskId); }));
    return;
  }
  if (task->finish() != 0) return;
  const bool hasLines = !task->dialog().empty();
  if (!hasLines && task->guideType().empty()) return;
  startGuide(taskId);
}

void TaskController::startGuide(int taskId) {
  stopGuide();
  auto& g = mState->guide;
  g.generation = ++mGenerations;
  g.task = taskId;
  g.index = 0;
  auto task = guideTask();
  if (task && !task->dialog().empty()) {
    g.waitOpen = true;
    g.step = GuideStep_Dialog;
    g.dialogCall = later(GuidePoll, [this] { showXinShouYinDaoView(); });
  } else {
    g.step = GuideStep_Arrow;
    g.stepCall = later(GuideStepDelay, [this] { playNextStep(); });
  }
}

void TaskController::stopGuide() {
  hideArrow();
  mState->guide = Guide{};
}

// ---- the dialog --------------------------------------------------------------------

void TaskController::showXinShouYinDaoView() {
  if (!hasContext() || !ctx().hasScreens()) return;
  const uint64_t generation = mState->guide.generation;
  // Opens once the task screens have closed, and in any case in a while:
  // a screen that refuses to close must not keep the guide waiting forever.
  mState->guide.dialogLimit =
      later(DialogOpenLimit, [this, generation] { openDialogNow(generation); });
  ctx().screens().batchCloseView(Constants::ViewBatchClose_Task,
                                 scope().guard([this, generation] { openDialogNow(generation); }));
}

void TaskController::openDialogNow(uint64_t generation) {
  auto& g = mState->guide;
  if (g.generation != generation || generation == 0 || g.dialogAsked) return;
  g.dialogAsked = true;
  g.dialogLimit.reset();
  openView<XinShouYinDaoView>(
      {.shown =
           [this, generation](XinShouYinDaoView&) {
             if (mState->guide.generation != generation) return;
             mState->dialogOwner = generation;
             mState->dialogTask = mState->guide.task;
             mState->guide.waitOpen = false;
             playNextStep();
           },
       .built =
           [this, generation](XinShouYinDaoView& v) {
             connect(v.onTouchEnd, [this] {
               // A tap belongs to the guide whose dialog shows.
               if (mState->dialogOwner != 0 && mState->dialogOwner == mState->guide.generation)
                 playNextStep();
             });
             auto task = guideTask();
             if (task && task->autoClick() && mState->guide.generation == generation)
               mState->guide.dialogCall = later(DialogAutoClose, [this] {
                 if (inStage<XinShouYinDaoView>()) closeView<XinShouYinDaoView>();
               });
           },
       // The screen manager calls the latest opening's close: the dialog that
       // closes is told by the state, not by this opening.
       .closed = [this](XinShouYinDaoView&) { onDialogClosed(); }});
}

void TaskController::onDialogClosed() {
  const uint64_t owner = mState->dialogOwner;
  const int taskId = mState->dialogTask;
  mState->dialogOwner = 0;
  mState->dialogTask = 0;
  if (owner == 0) return;  // no dialog had shown since the last close
  // The close ends the shown dialog's own task; the step it plays is the
  // running guide's: the dialog's own guide, or a later one whose step
  // closed that dialog to show its arrow.
  ::xp::req::DialogEnd end;
  end.set_task(taskId);
  send(end);
  const bool closedByStep = std::exchange(mState->guide.closingDialog, false);
  if (mState->guide.generation == owner || closedByStep) playNextStep();
}

// ---- steps ---------------------------------------------------------------------------

void TaskController::playNextStep() {
  auto& g = mState->guide;
  auto task = guideTask();
  if (g.step == GuideStep_None) return;
  if (!task) {
    stopGuide();
    return;
  }
  if (g.step == GuideStep_Dialog) {
    const auto lines = task->dialog();
    if (g.index >= 0 && static_cast<size_t>(g.index) < lines.size()) {
      const int lineId = lines[static_cast<size_t>(g.index)];
      ++g.index;
      const Value* record = model::TableSource::record("taskText", Value(int64_t{lineId}));
      if (!record) trace(std::string(kTag) + "no \"taskText\" line " + std::to_string(lineId));
      const std::string line =
          record ? replaceAll(record->get("text").asText(), "/r", "\n") : std::string();
      if (auto* dialog = inStage<XinShouYinDaoView>()) dialog->setDialogText(line);
    }
    if (g.index < 0 || static_cast<size_t>(g.index) >= lines.size()) {
      g.step = GuideStep_Arrow;
      g.index = 0;
    }
    return;
  }
  // Arrow steps.
  if (inStage<XinShouYinDaoView>()) {
    g.closingDialog = true;
    closeView<XinShouYinDaoView>();  // its closing plays the next step
    return;
  }
  const auto types = task->guideType();
  if (g.index < 0 || static_cast<size_t>(g.index) >= types.size()) {
    stopGuide();
    return;
  }
  const auto at = static_cast<size_t>(g.index);
  const auto targets = task->guideTarget();
  const auto params = task->guideParams();
  if (at >= targets.size()) {
    trace(std::string(kTag) + "task " + std::to_string(g.task) + " has no target for step " +
          std::to_string(at) + "; guide ends");
    stopGuide();
    return;
  }
  ++g.index;
  g.missingSinceMs = -1;
  g.waitingBuilding = 0;
  playArrowStep(types[at], targets[at], at < params.size() ? params[at] : Value());
}

void TaskController::replayLater(int type, int targetId, const Value& param) {
  mState->guide.stepCall =
      later(GuidePoll, [this, type, targetId, param] { playArrowStep(type, targetId, param); });
}

void TaskController::playArrowStep(int type, int targetId, Value param) {
  auto& g = mState->guide;
  const Value* record = model::TableSource::record("guideTarget", Value(int64_t{targetId}));
  if (!record) {
    trace(std::string(kTag) + "no \"guideTarget\" " + std::to_string(targetId) + "; guide ends");
    stopGuide();
    return;
  }
  const int id = static_cast<int>(record->get("id").asInt());
  std::shared_ptr<DisplayObject> target;
  std::shared_ptr<platform::display::Container> holder;
  bool skipped = false;

  if (id >= 1 && id <= 20) {
    if (!cityShown()) {
      trace(std::string(kTag) + "building " + std::to_string(id) + " outside the city; guide ends");
      stopGuide();
      return;
    }
    const int level = world().buildingLevel ? world().buildingLevel(id) : 0;
    if (level <= 0) {
      // Offered once; the step plays again when the building stands.
      if (g.waitingBuilding != id && world().createBuilding) world().createBuilding(id);
      g.waitingBuilding = id;
      replayLater(type, targetId, param);
      return;
    }
    g.waitingBuilding = 0;
    target = world().buildingButton ? world().buildingButton(id) : nullptr;
    if (target) {
      // On the map's own layer, so the arrow pans with the map.
      if (auto* parent = target->parent())
        holder = std::static_pointer_cast<platform::display::Container>(parent->shared_from_this());
      if (world().moveToBuilding) world().moveToBuilding(id);
    }
  } else {
    const std::string key = record->get("view").asText();
    auto screen = world().screen ? world().screen(key) : nullptr;
    if (!screen) {
      // Not open yet, or still opening: looked for again, for as long as it takes.
      g.missingSinceMs = -1;
      replayLater(type, targetId, param);
      return;
    }
    holder = screen;
    if (id == Constants::GuideTarget_BtnScienceUpgrade) {
      const int p = param.isNumber() ? static_cast<int>(param.asInt())
                                     : (param.isList() && !param.asList().empty()
                                            ? static_cast<int>(param.asList()[0].asInt())
                                            : 0);
      const auto row = task::scienceRow(p);
      auto* school = dynamic_cast<view::building::XueFuView*>(screen.get());
      if (row && school)
        if (auto* button = school->getBtnYanjiu(*row)) target = button->shared_from_this();
    } else {
      target = screen->guideMember(record->get("target").asText());
      if (id == Constants::GuideTarget_BtnGear && ctx().hasScreens() &&
          ctx().screens().isViewInStage("MainMenu"))
        skipped = true;
    }
  }

  if (!target) {
    const int64_t now = hasContext() && ctx().runtimePtr ? ctx().runtime().clock().nowMs() : 0;
    if (g.missingSinceMs < 0) g.missingSinceMs = now;
    if (now - g.missingSinceMs >= static_cast<int64_t>(MissingMemberLimit * 1000)) {
      trace(std::string(kTag) + "guide target " + std::to_string(targetId) +
            " never showed; guide ends");
      stopGuide();
      return;
    }
    replayLater(type, targetId, param);
    return;
  }
  if (skipped) {
    setTarget(target);
    g.stepCall = later(GuidePoll, [this] { playNextStep(); });
    return;
  }
  if (holder) placeArrow(*holder, target, type, id);
  setTarget(target);
  auto task = guideTask();
  if (task && task->autoClick()) {
    const int index = g.index;
    const uint64_t generation = g.generation;
    g.tapCall = later(AutoTapPress, [this, generation, index] { autoTap(generation, index); });
  }
}

void TaskController::placeArrow(platform::display::Container& holder,
                                const std::shared_ptr<DisplayObject>& target, int type,
                                int targetId) {
  auto b = target->getBounds(&holder);
  if (targetId == Constants::GuideTarget_BuZhenFirstGeneral) b.width = BuZhenFirstGeneralWidth;
  double x = 0, y = 0;
  int direction = GuideArrow::DIRECTION_DOWN;
  switch (type) {
    case 1:
      x = b.x + b.width / 2, y = b.y + b.height, direction = GuideArrow::DIRECTION_UP;
      break;
    case 2:
      x = b.x + b.width / 2, y = b.y, direction = GuideArrow::DIRECTION_DOWN;
      break;
    case 3:
      x = b.x + b.width, y = b.y + b.height / 2, direction = GuideArrow::DIRECTION_LEFT;
      break;
    case 4:
      x = b.x, y = b.y + b.height / 2, direction = GuideArrow::DIRECTION_RIGHT;
      break;
    default:
      hideArrow();
      return;
  }
  hideArrow();
  auto& arrow = mState->arrow.arrow;
  if (!arrow) arrow = std::make_shared<GuideArrow>();
  arrow->setDirection(direction);
  arrow->x = std::trunc(x);
  arrow->y = std::trunc(y);
  holder.addChild(arrow);
  auto& g = mState->guide;
  g.holder = std::static_pointer_cast<platform::display::Container>(holder.shared_from_this());
  // A screen that closes takes its arrow away.
  g.holderListener =
      holder.addEventListener(platform::display::EVENT_REMOVED_FROM_STAGE,
                              scope().guard([this](platform::display::Event&) { hideArrow(); }));
}

void TaskController::hideArrow() {
  auto& g = mState->guide;
  g.holderListener.reset();
  g.holder.reset();
  if (auto& arrow = mState->arrow.arrow) arrow->removeFromParent();
}

void TaskController::setTarget(const std::shared_ptr<DisplayObject>& target) {
  auto& g = mState->guide;
  g.targetListener = target->addEventListener(
      platform::ui::EVENT_TRIGGERED,
      scope().guard([this](platform::display::Event&) { onTargetTriggered(); }));
  // What leaves the stage is no longer pointed at nor listened to.
  g.targetGone = target->addEventListener(platform::display::EVENT_REMOVED_FROM_STAGE,
                                          scope().guard([this](platform::display::Event&) {
                                            auto& guide = mState->guide;
                                            guide.target.reset();
                                            guide.tapCall.reset();
                                            guide.targetListener.reset();
                                            guide.targetGone.reset();
                                          }));
  g.target = target;
}

void TaskController::onTargetTriggered() {
  auto& g = mState->guide;
  hideArrow();
  g.tapCall.reset();
  g.stepCall = later(GuideStepDelay, [this] { playNextStep(); });
}

void TaskController::autoTap(uint64_t generation, int index) {
  auto& g = mState->guide;
  if (g.generation != generation || g.index != index) return;
  auto target = g.target.lock();
  if (!target || !target->stage()) return;
  auto* stage = world().stage ? world().stage() : nullptr;
  if (!stage) return;
  auto reach = view::ControlReach::of(*stage, target, "guide target");
  if (!reach.reachable()) {
    trace(std::string(kTag) + "no automatic tap: " + reach.problem);
    return;
  }
  if (refusedForAutoTap(target.get()) || refusedForAutoTap(reach.hit)) {
    trace(std::string(kTag) + "no automatic tap on a paid control or a box");
    return;
  }
  const auto at = reach.at;
  auto* runtime = hasContext() ? ctx().runtimePtr : nullptr;
  auto now = [runtime] { return runtime ? runtime->clock().nowMs() : int64_t{0}; };
  stage->processTouch(AutoTapTouchId, platform::display::TouchPhase::Began, at.x, at.y, now());
  g.tapCall = later(AutoTapRelease, [this, at, now] {
    if (auto* s = world().stage ? world().stage() : nullptr)
      s->processTouch(AutoTapTouchId, platform::display::TouchPhase::Ended, at.x, at.y, now());
  });
}

}  // namespace quorvel::controller
