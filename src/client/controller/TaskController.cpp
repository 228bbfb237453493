/*
 * Keeps the task model in step with the server's task messages and shows a popup for a task that
 * ends with an award. Single tasks and lists both go through applyTask, which adds, updates or
 * removes the task's sub-model; the model's events then refresh the task view. A timer runs
 * checkTaskFinish, which asks the server about unfinished tasks whose conditions hold here. The
 * popup and the handing over of new tasks share mState->popupOpen, so a new task waits while the
 * popup is up. Delayed calls are guarded by the controller's scope.
 */
#include "client/controller/TaskController.h"

#include <utility>

#include "client/Constants.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/task/TaskAwards.h"
#include "client/model/ArmyModel.h"
#include "client/model/AwardModel.h"
#include "client/model/BuildingModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/model/ScienceModel.h"
#include "client/model/SystemModel.h"
#include "client/model/TableSource.h"
#include "client/model/TaskSystemModel.h"
#include "client/scenes/MainMapScene.h"
#include "client/scenes/SceneManager.h"
#include "client/utils/TextTable.h"
#include "client/view/task/GuideArrow.h"
#include "client/view/task/RenWuWanChengView.h"
#include "client/xp/Messages.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using platform::runtime::trace;

using model::TaskModel;
using model::TaskSystemModel;
using utils::Value;

namespace {
constexpr const char* kTag = "[task] ";

// With position 0, rfind can match only at the start, so a miss does not search the rest of the
// string.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

TaskController::TaskController(std::string name) : Controller(std::move(name)) {}

TaskController::~TaskController() = default;

// The hold answers for its arrow's place on the display: the old arrow is taken off its parent
// before the new one replaces it. When both holds have the same arrow, it stays where it is.
TaskController::ArrowHold& TaskController::ArrowHold::operator=(ArrowHold&& other) noexcept {
  if (this != &other) {
    if (arrow && arrow != other.arrow) arrow->removeFromParent();
    arrow = std::move(other.arrow);
  }
  return *this;
}

// An arrow leaves the display with its hold, so dropping the hold is enough to hide it.
TaskController::ArrowHold::~ArrowHold() {
  if (arrow) arrow->removeFromParent();
}

// Null without a context, models or the task model; callers test for it.
std::shared_ptr<TaskSystemModel> TaskController::tasks() const {
  if (!hasContext() || !ctx().modelsPtr) return nullptr;
  return ctx().models().findModelAs<TaskSystemModel>("TaskSystem");
}

std::string TaskController::text(const std::string& key) const {
  if (!hasContext() || !ctx().textsPtr) return model::TableSource::text(key);
  return ctx().texts().getText(key);
}

// Built on first use and then kept, so the model lookups in gameFacts are not repeated on each
// check.
task::TaskFacts& TaskController::facts() {
  if (!mFacts) mFacts = gameFacts();
  return *mFacts;
}

// The functions capture the models, not their values, so facts kept for long still read the
// current levels and numbers. A missing model counts as 0 or false. For a science or an army that
// is not there the answer is nullopt, which keeps it apart from one at level or total 0.
task::TaskFacts TaskController::gameFacts() const {
  task::TaskFacts f;
  if (!hasContext() || !ctx().modelsPtr) return f;
  auto& models = ctx().models();
  auto building = models.findModelAs<model::BuildingModel>("Building");
  auto military = models.findModelAs<model::MilitaryModel>("Military");
  auto items = models.findModelAs<model::ItemSystemModel>("ItemSystem");
  auto lord = models.findModelAs<model::JunZhuModel>("JunZhu");
  f.buildingLevel = [building](int id) { return building ? building->getBuildingLv(id) : 0; };
  f.scienceLevel = [building](int id) -> std::optional<int> {
    auto science = building ? building->getScienceModel(id) : nullptr;
    if (!science) return std::nullopt;
    return science->level();
  };
  f.itemNumber = [items](int tid) -> int64_t { return items ? items->getItemNumber(tid) : 0; };
  f.hasGeneral = [military](int tid) { return military && military->hasSpecialGeneral(tid); };
  f.armyTotal = [military](int type) -> std::optional<int64_t> {
    auto army = military ? military->getArmyModel(type) : nullptr;
    if (!army) return std::nullopt;
    return army->total();
  };
  f.accGold = [lord]() -> int64_t { return lord ? lord->get(model::JunZhuModel::AccGold) : 0; };
  return f;
}

void TaskController::initEventWatcher() {
  watch<::xp::data::TaskList>([this](const ::xp::data::TaskList& list) {
    for (const auto& t : list.tasks()) applyTask(t);
  });
  watch<::xp::data::Task>([this](const ::xp::data::Task& t) { applyTask(t); });
  if (auto model = tasks())
    watchModel(model, model::Model::CHANGE, [this](platform::display::Event& e) {
      // The changed sub-model is known by its name, which begins with its group; changes in other
      // groups do not refresh the task view.
      const auto* data = e.dataAs<Value>();
      const std::string name = data ? data->get("name").asText() : std::string();
      if (startsWith(name, TaskSystemModel::SubModelType_MainTask) ||
          startsWith(name, TaskSystemModel::SubModelType_BranchTask))
        updateRenWuView();
    });
  // A task that leaves is never selected or completed from the screen again.
  if (auto model = tasks())
    watchModel(model, model::Model::REMOVED,
               [this](platform::display::Event&) { updateRenWuView(); });
  // Without a runtime there is no periodic check, but task messages are still applied.
  if (hasContext() && ctx().runtimePtr)
    mState->checkTimer = ctx().runtime().timers().setInterval(
        CheckIntervalMs, scope().guard([this] { checkTaskFinish(); }));
}

// ---- task states -----------------------------------------------------------

void TaskController::applyTask(const ::xp::data::Task& m) {
  auto model = tasks();
  if (!model) return;
  const int id = m.task();
  const Value* record = model::TableSource::record("task", Value(int64_t{id}));
  std::string group;
  if (!record) {
    // Kept where its removal finds it, but never listed or checked.
    trace(std::string(kTag) + "task " + std::to_string(id) +
          " has no record in \"task\"; filed under " + TaskSystemModel::SubModelType_Error);
    group = TaskSystemModel::SubModelType_Error;
  } else {
    group = TaskSystemModel::getSubModelType(static_cast<int>(record->get("type").asInt()));
  }
  // The name is made from group and id, so a later update or removal of the same task finds the
  // sub-model stored by the first message.
  const std::string name = TaskSystemModel::subModelName(group, id);
  auto task = std::dynamic_pointer_cast<TaskModel>(model->getSubModel(name));

  // A remove of 0 is no removal and goes on as an ordinary update. A removal without an award
  // takes the task away with no popup.
  if (m.has_remove() && m.remove() != 0) {
    if (!task) return;  // not held: nothing to end
    auto award = m.has_award() ? model::AwardModel::createAwardModel(&m.award()) : nullptr;
    showRenWuWanChengView(task->taskName(), std::move(award));
    model->removeSubModel(group, name);
    return;
  }
  // Noted before the sub-model is created, since task is set afterwards in both cases.
  const bool isNew = !task;
  if (isNew) {
    task = model::Model::create<TaskModel>(name);
    model->addSubModel(group, task);
  }
  // Only fields the message carries are put in: one with just a count of 3 writes the id and the
  // count, and does not write 0 over finish or flag.
  Value::Record update;
  model::Model::put(update, TaskModel::Task, id);
  if (m.has_finish()) model::Model::put(update, TaskModel::Finish, m.finish());
  if (m.has_flag()) model::Model::put(update, TaskModel::Flag, m.flag());
  if (m.has_count()) model::Model::put(update, TaskModel::Count, m.count());
  if (m.has_remove()) update.insert_or_assign("remove", Value(m.remove()));
  task->setValues(std::move(update));
  // Handed over only after the values are in, and only on the first message for a task; later
  // updates do not announce it again.
  if (isNew && group != TaskSystemModel::SubModelType_Error) handNewTask(id);
}

// While the popup is open this calls itself again after each NewTaskPopupPoll, so the task is
// handed over at the first poll that finds the popup closed. Without a display there is no
// scheduler to wait on, and the task is not handed over.
void TaskController::handNewTask(int taskId) {
  if (!mState->popupOpen) {
    onNewTask(taskId);
    return;
  }
  auto* display = platform::display::DisplayFramework::current();
  if (!display) return;
  scope() += display->scheduler().delayCall(NewTaskPopupPoll,
                                            scope().guard([this, taskId] { handNewTask(taskId); }));
}

// Only asks; the task stays in the model until a message from the server changes or removes it.
void TaskController::completeTask(const TaskModel& task) {
  ::xp::req::CompleteTask request;
  request.set_task(task.task());
  send(request);
}

void TaskController::checkTaskFinish() {
  if (!hasContext() || !ctx().modelsPtr) return;
  auto system = ctx().models().findModelAs<model::SystemModel>("System");
  // No checks are sent until the player has entered the game.
  if (!system || !system->hasEnterGame()) return;
  auto model = tasks();
  if (!model) return;
  for (const char* group :
       {TaskSystemModel::SubModelType_MainTask, TaskSystemModel::SubModelType_BranchTask})
    for (const auto& task : model->tasksOf(group)) {
      // A nonzero finish needs no more asking. While it is 0 and the conditions hold, the request
      // goes out again at each timer tick.
      if (task->finish() != 0) continue;
      if (!task::allConditionsMet(*task, facts())) continue;
      ::xp::req::CheckTask request;
      request.set_task(task->task());
      send(request);
    }
}

// ---- the completion popup ----------------------------------------------------

bool TaskController::cityShown() { return world().cityShown && world().cityShown(); }

void TaskController::showRenWuWanChengView(const std::string& taskName,
                                           std::shared_ptr<model::AwardModel> award) {
  // Both a name and an award are needed, or nothing is shown.
  if (taskName.empty() || !award) return;
  popupWhenCity(taskName, std::move(award));
}

// Tries again every PopupCityPoll until the city is shown, so a task that ends elsewhere gets its
// popup on return. Name and award travel in the delayed call, since the task itself has left the
// model by then.
void TaskController::popupWhenCity(std::string name, std::shared_ptr<model::AwardModel> award) {
  if (!cityShown()) {
    auto* display = platform::display::DisplayFramework::current();
    if (!display) return;
    scope() += display->scheduler().delayCall(
        PopupCityPoll, scope().guard([this, name = std::move(name), award = std::move(award)] {
          popupWhenCity(name, award);
        }));
    return;
  }
  // One popup at a time, tested now: a second task ending meanwhile has none.
  if (mState->popupOpen) return;
  // Tested before the flag is set: returning with popupOpen true would keep every new task waiting
  // in handNewTask.
  if (!hasContext() || !ctx().hasScreens()) return;
  // Set before the view opens, so a task arriving during the opening already waits; the closed
  // callback clears it.
  mState->popupOpen = true;
  const auto lines = task::popupLines(*award);
  auto* popup = openView<view::task::RenWuWanChengView>(
      {.shown =
           [this, name, lines](view::task::RenWuWanChengView& v) {
             v.setTaskName(name);
             // Every slot is written: with two award lines, slots 0 and 1 get them and the rest
             // are emptied. Lines beyond AwardLines are not shown.
             for (int i = 0; i < view::task::RenWuWanChengView::AwardLines; ++i)
               v.setAward(i, static_cast<size_t>(i) < lines.size() ? lines[static_cast<size_t>(i)]
                                                                   : std::string());
             auto* display = platform::display::DisplayFramework::current();
             if (!display) return;
             scope() += display->scheduler().delayCall(PopupLife, scope().guard([this] {
               // The popup may have been closed before its time ran out, so it is closed only if
               // still on stage.
               if (inStage<view::task::RenWuWanChengView>())
                 closeView<view::task::RenWuWanChengView>();
             }));
           },
       .closed = [this](view::task::RenWuWanChengView&) { mState->popupOpen = false; }});
  // With no view opened there is none to close later, so the flag is cleared here.
  if (!popup) mState->popupOpen = false;
}

}  // namespace quorvel::controller
