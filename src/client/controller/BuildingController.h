#pragma once
// The lord's city: shows the city scene after login and after each battle
// with the main screen's bars, keeps the buildings on the map in step with
// their levels and queues, turns taps on buildings into their screens and
// wires those screens, and runs upgrades, build queues and their speed-ups.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/utils/Value.h"
#include "platform/runtime/Scope.h"

namespace xp::data {
class Building;
class BuildQueue;
}  // namespace xp::data
namespace quorvel::scenes {
class Scene;
class MainMapScene;
}  // namespace quorvel::scenes
namespace quorvel::model {
class BuildingModel;
class JunZhuModel;
}  // namespace quorvel::model
namespace platform::ui {
class Button;
}

namespace quorvel::controller {

class BuildingController : public Controller {
 public:
  explicit BuildingController(std::string name = "Building");
  ~BuildingController() override;

  // Copies a message into the building model (public for the tests).
  void onDataBuilding(const ::xp::data::Building& message);
  void onDataBuildQueue(const ::xp::data::BuildQueue& message);

  // ---- The city -----------------------------------------------------------
  // Shows the city scene (loading it on first use). Just before it fades in:
  // keeps it, listens to its taps, opens the main screen's bars, draws every
  // level, the working marks and the queues' countdowns, then calls onReady.
  // When the city is on stage already nothing of this runs, onReady included.
  void showMainScene(std::function<void()> onReady = nullptr);
  void closeMainScene();
  // The city scene, once shown in this session.
  const std::shared_ptr<scenes::Scene>& mainScene() const { return mState->mainScene; }
  scenes::MainMapScene* mainMapScene() const;
  // A tap on a building of the map, and on its harvest button.
  void onBuildingTriggered(int id);
  void onResTriggered(int id);
  // The guide's offer to put up a building of level 0.
  void createBuilding(int id);
  // Once the map has moved there: sends the creation when the iron is there,
  // and checks again every 5 s until the building stands or is queued
  // (public for the tests).
  void startCreateLoop(int id, int64_t cost);

  // ---- Lookups --------------------------------------------------------------
  // The text of the building's name; empty outside 1 to 20.
  std::string getBuildingName(int id) const;
  // The name of the building's level table; empty outside 1 to 20.
  std::string getBuildingDataTable(int id) const;
  // The record of a level of the building; null when there is none.
  const utils::Value* levelRecord(int id, int level) const;
  bool isMaxLevelBuilding(int id) const;
  bool isBuildingInQueue(int id) const;

  // ---- Upgrades and queues --------------------------------------------------
  void upgradeBuilding(int id);
  void activeBuildQueue(int index);
  void speedUpBuildQueue(int index, bool showMsgBox = true);
  bool hasIdleBuildingQueue() const;
  // The first of queues 1 to 3 that is closed; 0 when all three are open.
  int getInaciteveBuildingQueueId() const;
  // What finishing the queue now costs in gold; 0 when it has nothing left.
  int64_t queueSpeedUpCost(int index) const;

  // ---- Screens --------------------------------------------------------------
  void showGuanFuView();
  void showCangKuView();
  void showChengQiangView();
  void showMinJuView(int id);
  void showNongTianView(int id);
  void showCaiKuangChangView(int id);
  void showXueFuView();
  void showBingYingView(int id);
  void showZhaoXianFuView();
  void showShangMaoFuView();
  void showXiWuChangView();
  // Which of its three buildings the open house, farm, mine or barracks screen shows.
  int currentMinJuId() const { return mState->currentMinJuId; }
  int currentNongTianId() const { return mState->currentNongTianId; }
  int currentCaiKuangChangId() const { return mState->currentCaiKuangChangId; }
  int currentBingYingId() const { return mState->currentBingYingId; }
  // Fills the office screen: every row, or only the queue of the change.
  void updateGuanFuView(int queueIndex = 0);
  // Enables each open building screen's upgrade button while its building
  // is in no queue: one building, or all with 0.
  void refreshUpgradeButtons(int id = 0);

  // The pending create or upgrade request: its building (0 none) and its
  // old level (0 a creation, -1 answered).
  int pendingBuilding() const { return mState->reqBuilding; }
  int pendingOldLevel() const { return mState->reqOldLevel; }

 protected:
  void initEventWatcher() override;

 private:
  model::BuildingModel& building() const;
  model::JunZhuModel& lord() const;
  int64_t now() const;
  std::string text(const std::string& key) const;
  void messageBox(const std::string& text, std::function<void()> onOk = nullptr,
                  std::function<void()> onCancel = nullptr, int style = 1);
  // The open screen of the building and its upgrade button, or null.
  platform::ui::Button* upgradeButtonOf(int id);
  // Whether the screen that shows the building is on stage, and closing it.
  bool isScreenOfOpen(int id);
  void closeScreenOf(int id, std::function<void()> closed);
  void openScreenOf(int id);

  void onModelChange(const utils::Value::Record& change);
  void onSceneReady(scenes::Scene& scene, const std::function<void()>& onReady);
  void drawLevels(const utils::Value::Record* update);
  void updateWorkingMarks();
  void showQueueCountdowns(int queueIndex = 0);
  void placeQueuedBuildings();
  void playAt(const std::string& effect, double scale, double x, double y, bool centred);
  void resendCreate(int id, int64_t cost, int generation);
  void sendLevelUp(int id, int oldLevel);
  bool isSpeedUpBuildingQueueFree() const;

  struct State {
    std::shared_ptr<scenes::Scene> mainScene;
    // The taps of the scene shown last.
    std::unique_ptr<platform::runtime::Scope> sceneListeners;
    int currentMinJuId = 0, currentNongTianId = 0, currentCaiKuangChangId = 0;
    int currentBingYingId = 0;
    int reqBuilding = 0, reqOldLevel = 0;
    // The guide's re-send loop: one at a time, each run numbered; a restart
    // starts the numbers over with the state, so an old loop finds itself stale.
    int createLoop = 0;
    bool createLoopRunning = false;
    std::vector<std::string> scienceIcons;
  };
  PerSession<State> mState{this};
  CostlyRequest mSpeedUp{this, "build queue speed-up"};
  CostlyRequest mActivate{this, "build queue purchase"};
  CostlyRequest mCreate{this, "building creation"};
};

}  // namespace quorvel::controller
