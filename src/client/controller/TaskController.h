#pragma once
// The lord's tasks: keeps the task models in step with the server, asks the
// server every 5 s to verify the tasks whose conditions hold on the client,
// completes finished tasks, shows the completion popup, runs the task
// screen, and plays the beginner's guide that a new task carries: story
// lines in a dialog, then arrows pointing at buildings and at controls of
// any screen, step by step.
//
// The guide reaches into screens that it does not own, so each of its
// delayed calls carries the number of the guide that made it and does
// nothing once that guide stopped or was replaced, and it keeps only the
// task id and weak handles to what it points at. A restart stops it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/controller/Controller.h"
#include "client/controller/task/TaskConditions.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Subscription.h"

namespace xp::data {
class Task;
}
namespace quorvel::model {
class AwardModel;
class TaskModel;
class TaskSystemModel;
}  // namespace quorvel::model
namespace quorvel::view::task {
class GuideArrow;
class RenWuView;
}  // namespace quorvel::view::task

namespace quorvel::controller {

class TaskController : public Controller {
 public:
  static constexpr int64_t CheckIntervalMs = 5000;
  static constexpr double PopupCityPoll = 0.1;
  static constexpr double PopupLife = 2.0;
  static constexpr double NewTaskPopupPoll = 1.0;
  static constexpr double GuidePoll = 0.1;
  static constexpr double GuideStepDelay = 1.0;
  static constexpr double DialogAutoClose = 2.0;
  static constexpr double AutoTapPress = 1.0;
  static constexpr double AutoTapRelease = 0.2;
  // A step whose screen is on the stage but lacks the member ends after this.
  static constexpr double MissingMemberLimit = 10.0;
  // The dialog opens this long after it was asked for, whatever refuses to close.
  static constexpr double DialogOpenLimit = 6.0;
  static constexpr double BuZhenFirstGeneralWidth = 125;

  static constexpr int GuideStep_None = 0;
  static constexpr int GuideStep_Dialog = 1;
  static constexpr int GuideStep_Arrow = 2;

  // What the guide reads of the game around it; each missing function
  // answers as for a game without that part.
  struct GuideWorld {
    std::function<bool()> cityShown;
    // The screen of the key while on the stage and done opening.
    std::function<std::shared_ptr<view::View>(const std::string& key)> screen;
    std::function<std::shared_ptr<platform::display::DisplayObject>(int building)> buildingButton;
    std::function<std::shared_ptr<platform::display::Container>()> cityHolder;
    std::function<int(int building)> buildingLevel;
    std::function<void(int building)> createBuilding;
    std::function<void(int building)> moveToBuilding;
    std::function<platform::display::Stage*()> stage;
  };

  explicit TaskController(std::string name = "Task");
  ~TaskController() override;

  // Seams for the tests; the game's own unless set.
  void setFacts(task::TaskFacts facts) { mFacts = std::move(facts); }
  void setGuideWorld(GuideWorld world) { mWorld = std::move(world); }
  // The game's own, from the context.
  task::TaskFacts gameFacts() const;
  GuideWorld gameWorld() const;

  // ---- tasks ----------------------------------------------------------------
  void applyTask(const ::xp::data::Task& task);
  void completeTask(const model::TaskModel& task);
  void checkTaskFinish();
  void showRenWuWanChengView(const std::string& taskName, std::shared_ptr<model::AwardModel> award);
  bool popupOpen() const { return mState->popupOpen; }

  // ---- the task screen -------------------------------------------------------
  void showRenWuView(std::shared_ptr<model::TaskModel> task = nullptr);
  void updateRenWuView(std::shared_ptr<model::TaskModel> select = nullptr);

  // ---- the guide -------------------------------------------------------------
  void onNewTask(int taskId);
  int currentGuideTask() const { return mState->guide.task; }
  int currentGuideStep() const { return mState->guide.step; }
  int currentGuideIndex() const { return mState->guide.index; }
  std::shared_ptr<platform::display::DisplayObject> currentGuideTarget() const {
    return mState->guide.target.lock();
  }
  bool waitOpenGuide() const { return mState->guide.waitOpen; }
  // The arrow while it stands on a holder; null when hidden.
  std::shared_ptr<view::task::GuideArrow> shownArrow() const;
  void stopGuide();

 protected:
  void initEventWatcher() override;

 private:
  std::shared_ptr<model::TaskSystemModel> tasks() const;
  std::shared_ptr<model::TaskModel> guideTask() const;
  task::TaskFacts& facts();
  GuideWorld& world();
  std::string text(const std::string& key) const;
  bool cityShown();
  // A delayed call of the current guide: nothing once it is no longer current.
  platform::runtime::Subscription later(double seconds, std::function<void()> fn);

  void popupWhenCity(std::string name, std::shared_ptr<model::AwardModel> award);
  void handNewTask(int taskId);

  void startGuide(int taskId);
  void showXinShouYinDaoView();
  void openDialogNow(uint64_t generation);
  void onDialogClosed();
  void playNextStep();
  void playArrowStep(int type, int targetId, utils::Value param);
  void replayLater(int type, int targetId, const utils::Value& param);
  void placeArrow(platform::display::Container& holder,
                  const std::shared_ptr<platform::display::DisplayObject>& target, int type,
                  int targetId);
  void setTarget(const std::shared_ptr<platform::display::DisplayObject>& target);
  void onTargetTriggered();
  void hideArrow();
  void autoTap(uint64_t generation, int index);

  void showTaskDetails(const std::shared_ptr<model::TaskModel>& task);

  struct Guide {
    uint64_t generation = 0;
    int task = 0;
    int step = GuideStep_None;
    int index = -1;
    bool waitOpen = false;
    std::weak_ptr<platform::display::DisplayObject> target;
    platform::runtime::Subscription targetListener, targetGone;
    std::weak_ptr<platform::display::Container> holder;
    platform::runtime::Subscription holderListener;
    // The one pending step, poll or dialog call, and the automatic tap.
    platform::runtime::Subscription stepCall, dialogCall, dialogLimit, tapCall;
    // Since when the current step's screen has shown without its member (ms); -1: not missing.
    int64_t missingSinceMs = -1;
    // A building of level 0 waits for its level to rise.
    int waitingBuilding = 0;
    bool dialogAsked = false;
    // A step closed a dialog that showed: its closing plays this guide's next step.
    bool closingDialog = false;
  };
  // The arrow leaves its holder when the state goes (a restart).
  struct ArrowHold {
    std::shared_ptr<view::task::GuideArrow> arrow;
    ArrowHold() = default;
    ArrowHold(ArrowHold&&) = default;
    ArrowHold& operator=(ArrowHold&& other) noexcept;
    ~ArrowHold();
  };
  struct State {
    platform::runtime::Subscription checkTimer;
    bool popupOpen = false;
    Guide guide;
    ArrowHold arrow;
    // The guide whose dialog shows (its generation and task); 0 for none.
    uint64_t dialogOwner = 0;
    int dialogTask = 0;
    // What the task screen was last asked to select.
    std::weak_ptr<model::TaskModel> screenTask;
    bool screenOpen = false;
  };
  PerSession<State> mState{this};
  // Counts across sessions, so a call of a guide from before a restart never
  // matches a later one.
  uint64_t mGenerations = 0;
  std::optional<task::TaskFacts> mFacts;
  std::optional<GuideWorld> mWorld;
};

}  // namespace quorvel::controller
