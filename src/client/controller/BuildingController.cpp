/*
 * Keeps the city map in step with the building and build-queue models. Server messages are checked
 * and written into the models, and the models' change events then redraw levels, queued buildings,
 * countdowns and working marks on the scene. Drawing goes through the scene remembered when the
 * city was last shown, so before that first showing it quietly does nothing. Taps on the map come
 * back as scene events and open a building's screen or offer to speed up its queue. A requested
 * building is remembered until it is drawn, so that its effect plays once, and the guide's
 * building request is repeated by a timed loop.
 */
#include "client/controller/BuildingController.h"

#include <utility>

#include "client/Constants.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MainViewsController.h"
#include "client/controller/MessageController.h"
#include "client/controller/ResController.h"
#include "client/controller/building/BuildingCatalog.h"
#include "client/controller/building/PlacementCount.h"
#include "client/events/UIEvent.h"
#include "client/model/BuildingModel.h"
#include "client/model/BuildingQueueModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/scenes/MainMapScene.h"
#include "client/scenes/SceneManager.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/CheckedIndex.h"
#include "client/utils/DataTable.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/xp/Messages.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::BuildingModel;
using model::BuildingQueueModel;
using platform::runtime::trace;
using utils::Value;

BuildingController::BuildingController(std::string name) : Controller(std::move(name)) {}

BuildingController::~BuildingController() = default;

void BuildingController::initEventWatcher() {
  watch<::xp::data::Building>([this](const ::xp::data::Building& m) { onDataBuilding(m); });
  watch<::xp::data::BuildQueue>([this](const ::xp::data::BuildQueue& m) { onDataBuildQueue(m); });
  // Without a session's models only the two message watches above are set up; there is nothing yet
  // to listen to for redrawing.
  if (!hasContext() || !ctx().modelsPtr) return;
  // One listener serves both models, since onModelChange tells the changes apart by the name they
  // carry. An event whose data is not a Value is ignored.
  auto listener = [this](platform::display::Event& e) {
    if (const auto* change = e.dataAs<Value>()) onModelChange(change->asRecord());
  };
  watchModel(ctx().models().buildingModel(), model::Model::CHANGE, listener);
  watchModel(ctx().models().junZhuModel(), model::Model::CHANGE, listener);
}

// This accessor and the two below dereference the session's models without a check, so call them
// only where the context and its models exist.
model::BuildingModel& BuildingController::building() const {
  return *ctx().models().buildingModel();
}
model::JunZhuModel& BuildingController::lord() const { return *ctx().models().junZhuModel(); }
int64_t BuildingController::now() const { return ctx().models().systemModel()->serverTime(); }

std::string BuildingController::text(const std::string& key) const {
  return ctx().texts().getText(key);
}

void BuildingController::messageBox(const std::string& text, std::function<void()> onOk,
                                    std::function<void()> onCancel, int style) {
  // Ties each answer to this controller's scope, because the player may press a button long after
  // the box was opened. An absent callback stays null instead of becoming a wrapper around
  // nothing, so the message controller can still tell that there is none.
  auto guard = [this](std::function<void()> fn) -> std::function<void()> {
    if (!fn) return nullptr;
    return scope().guard(std::move(fn));
  };
  ctx().controllers().messageController()->showMessageBox(text, guard(std::move(onOk)),
                                                          guard(std::move(onCancel)), true, style);
}

// ---- Messages ----------------------------------------------------------------

void BuildingController::onDataBuilding(const ::xp::data::Building& message) {
  if (message.buildings_size() != message.levels_size())
    trace("building: " + std::to_string(message.buildings_size()) + " buildings with " +
          std::to_string(message.levels_size()) +
          " levels; the pairs past the shorter are dropped");
  // Buildings and levels are parallel lists matched by position: 3 buildings with 2 levels give 2
  // pairs. If a building is listed twice, its later level wins, because the record is assigned by
  // key.
  const int pairs = std::min(message.buildings_size(), message.levels_size());
  Value::Record update;
  for (int i = 0; i < pairs; ++i)
    update.insert_or_assign(BuildingModel::levelKey(message.buildings(i)),
                            Value(message.levels(i)));
  building().setValues(std::move(update));
}

void BuildingController::onDataBuildQueue(const ::xp::data::BuildQueue& message) {
  // The index list decides how many queues are updated; the other lists are read at the same
  // positions, and their entries beyond it are ignored.
  const int count = message.indies_size();
  // A present array shorter than the indexes gives nothing at a position past
  // its end, which clears that field; an absent one leaves the field alone.
  auto at = [](const auto& list, int i) -> Value {
    if (i < list.size()) return Value(utils::WireInt64{static_cast<int64_t>(list[i])});
    return Value();
  };
  for (int i = 0; i < count; ++i) {
    const int index = message.indies(i);
    auto queue = building().getBuildingQueueModel(index);
    if (!queue) {
      trace("building: a build queue of index " + std::to_string(index) + " is skipped");
      continue;
    }
    Value::Record update;
    model::Model::put(update, BuildingQueueModel::Id, index);
    // Unlike the fields read through at(), a position past the end of this list becomes false
    // rather than cleared. Only the value 1 counts as active.
    if (message.actives_size() > 0)
      model::Model::put(update, BuildingQueueModel::Active,
                        Value(i < message.actives_size() && message.actives(i) == 1));
    if (message.finishtime_size() > 0)
      model::Model::put(update, BuildingQueueModel::FinishTime, at(message.finishtime(), i));
    if (message.buildids_size() > 0) {
      // An id of 0 passes through unchanged, and the drawing code skips it as no building. An id
      // that is neither 0 nor a known building is replaced by an empty value, which clears the
      // field; the rest of the queue's update still applies.
      Value id = at(message.buildids(), i);
      // The map places any building a queue names: one it has no place for is no building.
      if (id.asInt() != 0 && !BuildingModel::isBuildingId(static_cast<int>(id.asInt()))) {
        trace("building: queue " + std::to_string(index) + " names building " +
              std::to_string(id.asInt()) + ", which is none; it is left out");
        id = Value();
      }
      model::Model::put(update, BuildingQueueModel::BuildId, std::move(id));
    }
    if (message.inactivetime_size() > 0)
      model::Model::put(update, BuildingQueueModel::InactiveTime, at(message.inactivetime(), i));
    queue->setValues(std::move(update));
  }
}

// ---- Lookups ------------------------------------------------------------------

std::string BuildingController::getBuildingName(int id) const {
  const char* key = building::nameKeyOf(id);
  return key ? text(key) : std::string();
}

std::string BuildingController::getBuildingDataTable(int id) const {
  const char* table = building::levelTableOf(id);
  return table ? table : std::string();
}

// Returns null for a building without a level table, a negative level, or a level the table does
// not hold. Callers use that null as an answer, not just as an error.
const utils::Value* BuildingController::levelRecord(int id, int level) const {
  const char* table = building::levelTableOf(id);
  if (!table || level < 0) return nullptr;
  return ctx().tables().getRecord(table, Value(level));
}

bool BuildingController::isMaxLevelBuilding(int id) const {
  // The top level is found by asking for the one after it: a building at level 4 is at its maximum
  // when the table has no record for 5. A building without a level table therefore also counts as
  // being at its maximum.
  return levelRecord(id, building().getBuildingLv(id) + 1) == nullptr;
}

bool BuildingController::isBuildingInQueue(int id) const {
  return building().isBuildingInQueue(id);
}

// ---- The city -----------------------------------------------------------------

scenes::MainMapScene* BuildingController::mainMapScene() const {
  // Gives null until the city has been shown in this session, or if the remembered scene is of
  // another type. The drawing methods rely on this to return early, so model changes may arrive
  // before the map does.
  return dynamic_cast<scenes::MainMapScene*>(mState->mainScene.get());
}

// The work continues in onSceneReady once the scene manager hands over the scene. When there is no
// scene manager, onReady is not called.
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
  // The scene outlives a restart: at a session's first showing it still
  // holds the last lord's city, which this lord's buildings replace.
  if (!mState->mainScene)
    if (auto* map = dynamic_cast<scenes::MainMapScene*>(&scene)) map->clearCity();
  // Must come after the check above, which takes an empty mainScene as the sign of a session's
  // first showing, and before the drawing below, which finds the map through it.
  mState->mainScene = std::static_pointer_cast<scenes::Scene>(scene.shared_from_this());
  auto& listeners = mState->sceneListeners;
  // Replacing the scope drops the listeners of the previous showing. Without this, a scene shown
  // twice would answer one tap twice.
  listeners = std::make_unique<platform::runtime::Scope>();
  *listeners += scene.addEventListener(events::UIEvent::UI_BUILDING_TRIGGERED,
                                       scope().guard([this](platform::display::Event& e) {
                                         if (const auto* id = e.dataAs<int>())
                                           onBuildingTriggered(*id);
                                       }));
  *listeners += scene.addEventListener(events::UIEvent::UI_RES_TRIGGERED,
                                       scope().guard([this](platform::display::Event& e) {
                                         if (const auto* id = e.dataAs<int>()) onResTriggered(*id);
                                       }));
  // From here on the order counts for the caller: the main views are up and the whole city has
  // been drawn from the models by the time onReady runs.
  ctx().controllers().mainViewController()->showMainViews();
  drawLevels(nullptr);
  updateWorkingMarks();
  showQueueCountdowns();
  if (onReady) onReady();
}

void BuildingController::closeMainScene() {
  // Only the listeners go; mainScene is kept. Showing the city again in the same session therefore
  // does not clear it, and model changes arriving meanwhile are still drawn on it.
  mState->sceneListeners.reset();
  if (hasContext() && ctx().hasScenes()) ctx().scenes().hideCurrentScene();
  ctx().controllers().mainViewController()->hideMainViews();
}

void BuildingController::onBuildingTriggered(int id) {
  const int level = building().getBuildingLv(id);
  // Level 0 means the building does not stand yet, so there is no screen to open. The level is the
  // one at the moment of the tap, even when this runs later from the message box.
  auto openIfStands = [this, id, level] {
    if (level > 0) openScreenOf(id);
  };
  if (building().isBuildingInQueue(id)) {
    // Queue indexes start at 1, so 0 is free to mean that no queue was found. The search stops at
    // the first queue naming this building.
    int index = 0;
    for (int i = 1; i <= BuildingModel::QueueCount && !index; ++i)
      if (building().getBuildingQueueModel(i)->buildId() == id) index = i;
    // A queue whose time is up has nothing left to buy: its building's
    // screen opens as the free speed-up's does.
    auto queue = index ? building().getBuildingQueueModel(index) : nullptr;
    if (isSpeedUpBuildingQueueFree() || !queue || queue->finishTime() <= now()) {
      openIfStands();
      return;
    }
    const int64_t cost = queueSpeedUpCost(index);
    // Accepting buys the speed-up; declining opens the building's screen, as an ordinary tap
    // would. For a building under first construction, declining does nothing, since its level is
    // still 0.
    messageBox(
        utils::StringFomart::formatString(text("BuildingTip"), getBuildingName(id), cost,
                                          static_cast<int64_t>(lord().gold())),
        [this, index] { speedUpBuildQueue(index, false); }, openIfStands);
    return;
  }
  openIfStands();
}

void BuildingController::openScreenOf(int id) {
  using namespace Constants;
  // The houses, farms, mines and barracks are tested as inclusive ranges, so the three ids of each
  // kind must stay consecutive in Constants. An id that matches no branch opens nothing.
  if (id == BuildingOffice)
    showGuanFuView();
  else if (id == BuildingWall)
    showChengQiangView();
  else if (id >= BuildingHouse1 && id <= BuildingHouse3)
    showMinJuView(id);
  else if (id >= BuildingFarm1 && id <= BuildingFarm3)
    showNongTianView(id);
  else if (id >= BuildingIronMine1 && id <= BuildingIronMine3)
    showCaiKuangChangView(id);
  else if (id >= BuildingBarracks1 && id <= BuildingBarracks3)
    showBingYingView(id);
  else if (id == BuildingRecruitOffice)
    showZhaoXianFuView();
  else if (id == BuildingSchool)
    showXueFuView();
  else if (id == BuildingStore)
    showCangKuView();
  else if (id == BuildingShop)
    showShangMaoFuView();
  else if (id == BuildingTrainRoom)
    showXiWuChangView();
  else if (id == BuildingDiplomacy)
    messageBox(text("InactiveModel"));
}

void BuildingController::onResTriggered(int id) {
  ctx().controllers().resController()->hareset(id);
}

// ---- Drawing ------------------------------------------------------------------

void BuildingController::onModelChange(const Value::Record& change) {
  auto nameIt = change.find("name");
  const std::string name = nameIt == change.end() ? std::string() : nameIt->second.asText();
  if (name == "Building") {
    drawLevels(&change);
  } else if (name.rfind(BuildingModel::SubModelType_BuildingQueue, 0) == 0) {
    // The queue's index is the number after the prefix in the change's name, so a name ending in 2
    // gives queue 2. A suffix that is no number gives 0, which showQueueCountdowns takes as all
    // queues.
    const int index = std::atoi(
        name.c_str() + std::char_traits<char>::length(BuildingModel::SubModelType_BuildingQueue));
    // Placing comes first because a queued new building may not be on the map yet, and the
    // countdown is drawn on the building. When a placement finishes, its callback shows the
    // countdowns again.
    placeQueuedBuildings();
    updateGuanFuView(index);
    showQueueCountdowns(index);
    refreshUpgradeButtons();
  } else if (name.rfind("science", 0) == 0 || name.rfind("barracks", 0) == 0) {
    updateWorkingMarks();
  }
}

// With a null update every building that stands is drawn; with a change record, only those whose
// level key it contains. Buildings at level 0 are left to placeQueuedBuildings.
void BuildingController::drawLevels(const Value::Record* update) {
  auto* scene = mainMapScene();
  if (!scene) return;
  // The count refreshes the resource buttons through its callback instead of right after the loop,
  // because a building's placement may finish later than the call that starts it.
  auto count = std::make_shared<building::PlacementCount>(
      scope().guard([this] { ctx().controllers().resController()->updateResButton(); }));
  bool any = false;
  for (int id = 1; id <= BuildingModel::BuildingCount; ++id) {
    if (update && !update->contains(BuildingModel::levelKey(id))) continue;
    const int level = building().getBuildingLv(id);
    if (level <= 0) continue;
    any = true;
    // A false return is reported as placed at once, so that the count is not left waiting for this
    // building.
    if (!scene->createBuilding(id, count->track(id))) count->placed(id);
    scene->setBuildingNameAndLevel(id, getBuildingName(id), level);
    if (id != mState->reqBuilding) continue;
    if (const auto* info = scene->getBuildingInfo(id)) {
      const double cx = info->x + info->width / 2, cy = info->y + info->height / 2;
      // An old level above 0 marks an upgrade and gets the level-up effect and sound; otherwise
      // the building is new and gets the construction effect.
      if (mState->reqOldLevel > 0) {
        playAt("levelUp02", 1, cx, cy, true);
        if (ctx().hasSound()) ctx().sound().playAudioEffectc("audio_jianzhulvup");
      } else {
        playAt("build_", 2, cx - 160, cy - 160, false);
      }
    }
    // Forgetting the request keeps later redraws from playing the effect again. For a new building
    // placeQueuedBuildings may have done so already, in which case this loop plays nothing for it.
    mState->reqBuilding = 0;
    mState->reqOldLevel = -1;
    ctx().controllers().resController()->checkResState();
  }
  // The count is closed only after the loop has registered all its buildings. If nothing was drawn
  // it is simply dropped, and the buttons are not refreshed.
  if (any) count->close();
}

void BuildingController::playAt(const std::string& effect, double scale, double x, double y,
                                bool centred) {
  auto* scene = mainMapScene();
  if (!scene) return;
  scene->playEffect(effect, scale, x, y, centred);
}

void BuildingController::updateWorkingMarks() {
  auto* scene = mainMapScene();
  if (!scene) return;
  const int64_t t = now();
  for (int id = Constants::BuildingBarracks1; id <= Constants::BuildingBarracks3; ++id)
    scene->setBuildingWorking(id, building().isBarracksWorking(id, t));
  const double seconds = building().xueFuWorkingFinishSecconds(t);
  scene->setBuildingWorking(Constants::BuildingSchool, seconds > 0);
  if (seconds <= 0) return;
  // Looks again half a second after the school's work is due: with 12 seconds left, the next look
  // comes after 12.5. By then the remaining time should be used up, so the mark goes out and no
  // further call is scheduled.
  if (auto* display = platform::display::DisplayFramework::current())
    scope() += display->scheduler().delayCall(seconds + 0.5,
                                              scope().guard([this] { updateWorkingMarks(); }));
}

void BuildingController::showQueueCountdowns(int queueIndex) {
  auto* scene = mainMapScene();
  if (!scene) return;
  const int64_t t = now();
  for (int i = 1; i <= BuildingModel::QueueCount; ++i) {
    // A queueIndex of 0 selects all queues, and any other value just that one.
    if (queueIndex && i != queueIndex) continue;
    auto queue = building().getBuildingQueueModel(i);
    const int id = queue->buildId();
    // The subtraction saturates, so an extreme finish time from the server cannot overflow. A
    // queue with no time left shows no countdown.
    const int64_t left = utils::saturating_sub(queue->finishTime(), t);
    if (left <= 0 || !BuildingModel::isBuildingId(id)) continue;
    // A queue works towards the level after the current one, so the full duration comes from that
    // record. The table holds seconds and the remaining time is in milliseconds: 90 becomes 90000.
    // Without a record the total is 0.
    const auto* next = levelRecord(id, building().getBuildingLv(id) + 1);
    const int64_t total = next ? next->get("levelUpTime").asInt() * 1000 : 0;
    scene->setBuildingUpgradeCD(id, left, total);
  }
}

void BuildingController::placeQueuedBuildings() {
  auto* scene = mainMapScene();
  // An old level of 0 means that a new building was requested and has not been drawn yet. During
  // an upgrade the building already stands, so this returns early and leaves the request for
  // drawLevels to finish.
  if (!scene || mState->reqOldLevel != 0) return;
  for (int i = 1; i <= BuildingModel::QueueCount; ++i) {
    auto queue = building().getBuildingQueueModel(i);
    const int id = queue->buildId();
    if (queue->finishTime() <= 0 || id <= 0) continue;
    // The queue's building is one of the 20 (checked on arrival).
    scene->createBuilding(id, scope().guard([this] { showQueueCountdowns(); }));
    if (id != mState->reqBuilding) continue;
    if (const auto* info = scene->getBuildingInfo(id))
      playAt("build_", 1, info->x + info->width / 2, info->y + info->height / 2, true);
    // The request is cleared even when the scene gave no position for the effect. With the old
    // level back at -1, later queue changes stop at the check at the top.
    mState->reqBuilding = 0;
    mState->reqOldLevel = -1;
  }
}

// ---- Putting up a building for the guide ----------------------------------------

void BuildingController::createBuilding(int id) {
  // Asks the player first, then moves the map to the site, and starts the request loop only when
  // that move is done. The cost is read once here and used for the whole loop.
  if (!ctx().hasScenes() || !ctx().scenes().isInMainScenen()) return;
  const auto* first = levelRecord(id, 1);
  if (!first) return;
  const int64_t cost = first->get("levelUpCost").asInt();
  messageBox(
      utils::StringFomart::formatString(text("Building_CreateTip"), getBuildingName(id), cost,
                                        static_cast<int64_t>(lord().iron())),
      [this, id, cost] {
        auto* scene = mainMapScene();
        if (!scene) return;
        scene->moveToBuilding(id, scope().guard([this, id, cost] { startCreateLoop(id, cost); }));
      },
      nullptr, Constants::MsgBox_Yes);
}

void BuildingController::startCreateLoop(int id, int64_t cost) {
  // A loop already running for the guide keeps going; a second one would send twice.
  if (mState->createLoopRunning) return;
  mState->createLoopRunning = true;
  // The number identifies this loop. A delayed call left over from an earlier loop finds a newer
  // number in the state and stops instead of sending for it.
  const int generation = ++mState->createLoop;
  // With too little iron nothing is sent now, but the loop starts all the same and sends once
  // there is enough.
  if (lord().iron() >= static_cast<double>(cost)) sendLevelUp(id, 0);
  resendCreate(id, cost, generation);
}

// Looks every five seconds and ends when the building stands or is queued, or after sending once
// itself. With a cost of 300 and 100 iron at the start, nothing is sent; if iron is still 100 at 5
// seconds it waits, and with 320 at 10 seconds it sends and ends.
void BuildingController::resendCreate(int id, int64_t cost, int generation) {
  auto* display = platform::display::DisplayFramework::current();
  if (!display) return;
  scope() += display->scheduler().delayCall(5, scope().guard([this, id, cost, generation] {
    if (generation != mState->createLoop || !mState->createLoopRunning) return;
    if (building().getBuildingLv(id) > 0 || building().isBuildingInQueue(id)) {
      mState->createLoopRunning = false;
      return;
    }
    // The first request still waits for its answer: asking again now could build twice.
    if (!mCreate.inFlight() && lord().iron() >= static_cast<double>(cost)) {
      sendLevelUp(id, 0);
      mState->createLoopRunning = false;
      return;
    }
    // Reached while a request is unanswered or the iron is short. The same generation is passed
    // on, so this remains one loop.
    resendCreate(id, cost, generation);
  }));
}

}  // namespace quorvel::controller
