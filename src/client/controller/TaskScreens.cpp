// The task screen of the task controller.
#include "client/Constants.h"
#include "client/controller/TaskController.h"
#include "client/controller/task/TaskAwards.h"
#include "client/model/TaskSystemModel.h"
#include "client/utils/AssetsLoader.h"
#include "client/view/task/RenWuView.h"

namespace quorvel::controller {

using model::TaskModel;
using model::TaskSystemModel;
using view::task::RenWuView;

// The wanted task is parked in mState->screenTask, which does not keep it alive, and is locked
// again when the screen is shown. If the task has gone by then, updateRenWuView receives null and
// picks one from the lists.
void TaskController::showRenWuView(std::shared_ptr<TaskModel> task) {
  if (!hasContext() || !ctx().hasScreens()) return;
  mState->screenTask = task;
  openView<RenWuView>(
      {.shown =
           [this](RenWuView&) {
             mState->screenOpen = true;
             auto task = mState->screenTask.lock();
             updateRenWuView(task);
             if (task) showTaskDetails(task);
           },
       .built =
           [this](RenWuView& v) {
             connect(v.onListChange, [this] {
               // The screen is looked up again at each event instead of being captured, so an
               // event that comes when it is off stage does nothing.
               if (auto* screen = inStage<RenWuView>()) showTaskDetails(screen->selectedItem());
             });
             connect(v.onBtnWanCheng, [this] {
               auto* screen = inStage<RenWuView>();
               auto model = tasks();
               if (!screen || !model) return;
               // The test compares pointers, so a new model held under the same name does not pass
               // for the selected one either.
               auto task = screen->selectedItem();
               // Only a task still held: a removed one is gone from the server too.
               if (!task || model->getSubModel(task->name()) != task) return;
               completeTask(*task);
               closeView<RenWuView>();
             });
             // Without assets the hook stays unset. The lambda copies the pointer, and
             // shared_from_this needs the loader to be owned by a shared_ptr already.
             if (ctx().assetsPtr)
               v.releaseIcon = [assets = ctx().assetsPtr](platform::ui::ImageLoader& icon) {
                 assets->releaseImageLoaderTexture(
                     std::static_pointer_cast<platform::ui::ImageLoader>(icon.shared_from_this()));
               };
           },
       .closed =
           [this](RenWuView&) {
             mState->screenOpen = false;
             mState->screenTask.reset();
           }});
}

// Refills both lists, then settles the selection: one the screen still reports wins, then select,
// then the first main task, then the first branch task. With select gone, no main tasks and two
// branch tasks, the first branch task is chosen.
void TaskController::updateRenWuView(std::shared_ptr<TaskModel> select) {
  auto* screen = inStage<RenWuView>();
  auto model = tasks();
  if (!screen || !model) return;
  auto mains = model->tasksOf(TaskSystemModel::SubModelType_MainTask);
  auto branches = model->tasksOf(TaskSystemModel::SubModelType_BranchTask);
  screen->setTasks(mains, branches);
  if (screen->selectedItem()) return;
  std::shared_ptr<TaskModel> chosen = select;
  if (chosen && model->getSubModel(chosen->name()) != chosen) chosen = nullptr;
  if (!chosen && !mains.empty()) chosen = mains.front();
  if (!chosen && !branches.empty()) chosen = branches.front();
  if (chosen) {
    screen->setSelectedItem(chosen);
    return;
  }
  // With nothing to choose, the fields are blanked one by one so that no text or award of an
  // earlier task stays behind.
  screen->setTaskName(text("EmptyTaskName"));
  screen->setTaskDesc("");
  screen->setAwardExp(0);
  for (int i = 0; i < RenWuView::AwardSlots; ++i) screen->setAwardItem(i, "", 0, nullptr, 0, 0);
  screen->setBtnWanChengEnabled(false);
}

void TaskController::showTaskDetails(const std::shared_ptr<TaskModel>& task) {
  auto* screen = inStage<RenWuView>();
  if (!screen || !task) return;
  screen->setTaskName(task->taskName());
  screen->setTaskDesc(task->desc());
  screen->setBtnWanChengEnabled(task->finish() != 0);
  const auto awards = task::awardView(task->award(), task->awradParams());
  screen->setAwardExp(awards.exp);
  auto* assets = ctx().assetsPtr;
  for (int i = 0; i < RenWuView::AwardSlots; ++i) {
    // Slots past the end of the awards are cleared, not skipped: with two awards, indexes 0 and 1
    // are filled and any later ones emptied of the previous task's icons.
    if (static_cast<size_t>(i) >= awards.slots.size()) {
      screen->setAwardItem(i, "", 0, nullptr, 0, 0);
      continue;
    }
    const auto& slot = awards.slots[static_cast<size_t>(i)];
    RenWuView::IconSetter setIcon;
    // Without assets setIcon stays empty, but name, stars and count are still passed. The kind is
    // captured by value because awards dies when this method returns.
    if (assets)
      setIcon = [assets, kind = slot.iconKind](platform::ui::ImageLoader& loader, int icon) {
        auto target =
            std::static_pointer_cast<platform::ui::ImageLoader>(loader.shared_from_this());
        switch (kind) {
          case task::AwardSlot::Icon::GeneralHead:
            assets->setGeneralHead104(target, icon);
            break;
          case task::AwardSlot::Icon::Skill:
            assets->setSkillIcon104(target, icon);
            break;
          default:
            assets->setItemIcon112(target, icon);
            break;
        }
      };
    screen->setAwardItem(i, slot.name, slot.icon, setIcon, slot.stars, slot.count);
  }
}

}  // namespace quorvel::controller
