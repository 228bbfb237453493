/*
 * Drives the overlay of bars, menus and gift dialogs that lies over the city. Screens are opened
 * through openView with handlers that connect their buttons and paint them when shown; later model
 * events reach onModelChange, which chooses the update methods by the name in the event's record.
 * The update methods look for their view on the stage and paint nothing when it is not there, so
 * events may arrive at any time. What has to outlast a view, such as notices and scheduled task
 * completions, sits in mState. Gift claims go out through CostlyRequest members, each with a
 * predicate that recognises the answer by a changed field of the lord.
 */
#include "client/controller/MainViewsController.h"

#include <algorithm>
#include <utility>

#include "client/Constants.h"
#include "client/controller/AttackCityController.h"
#include "client/controller/BattleController.h"
#include "client/controller/CUController.h"
#include "client/controller/CashController.h"
#include "client/controller/ChatController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/HuoDongController.h"
#include "client/controller/ItemController.h"
#include "client/controller/JunZhuController.h"
#include "client/controller/LotteryController.h"
#include "client/controller/main/SignInRules.h"
#include "client/controller/main/ThreeDaysGift.h"
#include "client/model/AttackCityModel.h"
#ifdef QV_DEBUG_CONSOLE
#include "client/controller/DebugController.h"
#endif
#include "client/controller/MessageController.h"
#include "client/controller/MilitaryController.h"
#include "client/controller/ResController.h"
#include "client/controller/SystemController.h"
#include "client/controller/TaskController.h"
#include "client/controller/ZarnController.h"
#include "client/model/BossModel.h"
#include "client/model/FestivalLotteryModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/model/SFLotteryModel.h"
#include "client/model/SystemModel.h"
#include "client/model/TaskSystemModel.h"
#include "client/scenes/SceneManager.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/DataTable.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/view/ViewHost.h"
#include "client/view/ViewManager.h"
#include "client/view/chat/XiTongGongGaoView.h"
#include "client/view/main/MainGearMenuView.h"
#include "client/view/main/MainHeadView.h"
#include "client/view/main/MainLeftMenuView.h"
#include "client/view/main/MainMenuView.h"
#include "client/view/main/MainMsgMenuView.h"
#include "client/view/main/MainRightMenuView.h"
#include "client/view/main/MainSourceBarView.h"
#include "client/view/main/QianDaoLingJiangView.h"
#include "client/view/main/QianDaoView.h"
#include "client/view/main/SanRiLiBaoView.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "xp/req.pb.h"

namespace quorvel::controller {

using model::JunZhuModel;
using platform::runtime::trace;

namespace {
constexpr const char* kTag = "[MainViewsController] ";

// A null record stands for "refresh everything", so it holds every key. The refresh methods can
// then use one test for both partial and full updates.
bool holds(const Controller::Value::Record* data, std::string_view key) {
  return !data || data->count(std::string(key));
}

// compare clamps the length to what s has, so a name shorter than the prefix compares unequal
// instead of reading past its end.
bool startsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// Gathers the lord's three sign-in values so that the left menu's button and the sign-in screen
// apply the rules of SignInRules to the same input.
main::SignInCounters signInOf(const JunZhuModel& m) {
  return {m.continueLogin(), m.loginGiftGot(), m.loginGiftFlag()};
}

// The three gifts' general templates, from record 0 of "initValue".
std::vector<int> giftGenerals(const utils::DataTable* tables) {
  // The result is either exactly three ids or empty. Callers test only for empty and then index 0
  // to 2, so a list of any other length must not get out.
  std::vector<int> out;
  // Both a missing table set and a missing record end as a null record, which leaves the list
  // empty and takes the trace path below.
  const auto* record = tables ? tables->getRecord("initValue", utils::Value(int64_t{0})) : nullptr;
  if (record)
    for (const auto& v : record->get("threeDaysGift").asList())
      out.push_back(static_cast<int>(v.asInt()));
  if (out.size() != 3) {
    trace(std::string(kTag) + "initValue lists " + std::to_string(out.size()) +
          " three-days gifts, not 3; the gift screen stays closed");
    out.clear();
  }
  return out;
}
}  // namespace

MainViewsController::MainViewsController(std::string name) : Controller(std::move(name)) {}

MainViewsController::~MainViewsController() = default;

// Callers treat null as "nothing to paint" and return. The context is tested first because the
// second test already goes through ctx().
std::shared_ptr<JunZhuModel> MainViewsController::lord() const {
  if (!hasContext() || !ctx().modelsPtr) return nullptr;
  return ctx().models().junZhuModel();
}

bool MainViewsController::inCity() const {
  if (!hasContext() || !ctx().hasScenes()) return false;
  const auto& scene = ctx().scenes().currentScene();
  // A null current scene counts as not being in the city, so notices that arrive then are kept and
  // not displayed.
  return scene && scene->id() == Constants::SceneID_Base;
}

// Has no guard of its own: it needs a context with models. The callers here get a non-null lord()
// first, which proves both.
int64_t MainViewsController::serverTime() const {
  return ctx().models().systemModel()->serverTime();
}

void MainViewsController::initEventWatcher() {
  if (!hasContext() || !ctx().modelsPtr) return;
  auto& models = ctx().models();
  auto onChange = [this](platform::display::Event& e) {
    // An event that carries no Value is ignored; the rest is sorted out by name in onModelChange,
    // so one handler serves all the models watched.
    if (const auto* data = e.dataAs<Value>()) onModelChange(data->asRecord());
  };
  watchModel(models.junZhuModel(), model::Model::CHANGE, onChange);
  // The task model is optional. Without it neither watcher is set and the left menu paints its
  // slots empty.
  auto tasks = models.findModelAs<model::TaskSystemModel>("TaskSystem");
  if (tasks) watchModel(tasks, model::Model::CHANGE, onChange);
  if (tasks)
    watchModel(tasks, model::Model::REMOVED, [this](platform::display::Event& e) {
      const auto* data = e.dataAs<Value>();
      // A removal event carries the removed model itself, not a record of changed keys, which is
      // why it needs a handler apart from onChange.
      const auto& removed = data ? data->asModel() : nullptr;
      if (!removed) return;
      if (auto task = std::dynamic_pointer_cast<model::TaskModel>(removed)) {
        // Forgetting the id here ends the block on repeated completion requests: if a task with
        // the same id is given again later, it can be scheduled anew.
        auto& completing = mState->completing;
        completing.erase(std::remove(completing.begin(), completing.end(), task->task()),
                         completing.end());
      }
      // The removed task may occupy a slot, so the menu is painted again and the tasks behind it
      // move up. Other groups never appear in the slots.
      if (startsWith(removed->name(), model::TaskSystemModel::MainTask) ||
          startsWith(removed->name(), model::TaskSystemModel::BranchTask))
        updateMainLeftMenuView();
    });
  // Only the models present at this moment get a watcher; a key that finds nothing is passed over
  // without a trace.
  for (const char* key : {"Military", "FestivalLottery", "SFLottery"})
    if (auto m = models.findModelAs<model::Model>(key))
      watchModel(m, model::Model::CHANGE, onChange);
}

void MainViewsController::onModelChange(const Value::Record& data) {
  // The record must say which model changed. Without a name there is no telling which views to
  // refresh, so the event is dropped.
  auto it = data.find("name");
  if (it == data.end()) return;
  const std::string& name = it->second.asText();
  // The first three calls get the record and touch only what its keys name. The others take no
  // record and work their view out afresh, because they depend on flags, creation time and server
  // time together.
  if (name == "JunZhu") {
    updateMainSourceView(&data);
    updateMainHeadView(&data);
    updateMainMenuView(&data);
    updateMainSourceView3();
    updateSanRiLiBaoView();
    updateMainLeftMenuView2();
    updateQianDaoView();
  } else if (name == "FestivalLottery" || name == "SFLottery") {
    updateMainSourceView4();
  } else if (startsWith(name, model::TaskSystemModel::MainTask) ||
             startsWith(name, model::TaskSystemModel::BranchTask)) {
    updateMainLeftMenuView();
  } else if (startsWith(name, "uintArmy")) {
    // Called without the record on purpose: given one, updateMainMenuView returns early unless it
    // holds the lord's Level, and a change of the army units would not reach the menu.
    updateMainMenuView();
  }
}

// ---- opening and closing ---------------------------------------------------

void MainViewsController::showMainViews() {
  if (!hasContext() || !ctx().hasScreens()) {
    trace("main views: no screen manager; the main screen stays closed");
    return;
  }
  openView<view::MainHeadView>({.shown =
                                    [this](view::MainHeadView&) {
                                      // At every showing; the system controller sends the request
                                      // once per login.
                                      ctx().controllers().systemController()->enterGame();
                                      updateMainHeadView();
                                    },
                                .built =
                                    [this](view::MainHeadView& v) {
                                      connect(v.onBtnJunZhu, [this] {
                                        ctx().controllers().junZhuController()->showJunZhuView();
                                      });
                                    }});
  // The four parts of the bar are filled separately because they change on different occasions:
  // the lord's stocks, the captured city, the gift's day count and the two lotteries.
  openView<view::MainSourceBarView>(
      {.shown =
           [this](view::MainSourceBarView&) {
             updateMainSourceView();
             updateMainSourceView2();
             updateMainSourceView3();
             updateMainSourceView4();
           },
       .built =
           [this](view::MainSourceBarView& bar) {
             connect(bar.onHeadBeginTouch, [this] { cb_onHeadBeginTouch(); });
             connect(bar.onHeadEndTouch, [this] { cb_onHeadEndTouch(); });
             connect(bar.onBtnSanRiLiBao, [this] { showSanRiLiBaoView(); });
             connect(bar.onBtnJieRiChouJiang,
                     [this] { ctx().controllers().lotteryController()->showJieRiChouJiangView(); });
             connect(bar.onBtnMaShangZaDan,
                     [this] { ctx().controllers().lotteryController()->showZaDanView(); });
           }});
  openView<view::MainLeftMenuView>(
      {.shown =
           [this](view::MainLeftMenuView&) {
             updateMainLeftMenuView();
             updateMainLeftMenuView2();
           },
       .built =
           [this](view::MainLeftMenuView& menu) {
             connect(menu.onBtnTask, [this](int task) { cb_onBtnTask(task); });
             connect(menu.onBtnChuCheng, [this] { cb_onBtnChuCheng(); });
             connect(menu.onBtnChat,
                     [this] { ctx().controllers().chatController()->showLiaoTianView(); });
             connect(menu.onBtnSign, [this] { showQianDaoView(); });
             connect(menu.onBtnJiHuoMa,
                     [this] { ctx().controllers().systemController()->showJiHuoMaView(); });
           }});
  // The gear is the only way to the bottom and right menus, so those two are not opened here;
  // cb_onBtnGear opens them when it is tapped.
  openView<view::MainGearMenuView>({.shown = [this](view::MainGearMenuView& gear) {
    connect(gear.onBtnGear, [this] { cb_onBtnGear(); });
    connect(gear.onBtnPopUpClose, [this] { cb_onBtnPopUpClose(); });
  }});
  // Opens the message list when notices wait.
  showMainMessage("");
  // The operator's controller fills the badge once it shows.
  if (auto cu =
          ctx().controllersPtr ? ctx().controllers().findControllerAs<CUController>("CU") : nullptr)
    cu->showMainLiuLiangView();
  else
    openWhenRegistered("MainLiuLiang");
  openView<view::XiTongGongGaoView>();
  // These act only on bars already showing: a bar opened anew fills itself when it shows.
  updateMainSourceView();
  updateMainHeadView();
}

// Views are closed only when there is a screen manager, while the floating button below has its
// own condition, so one can be done without the other.
void MainViewsController::hideMainViews() {
  if (hasContext() && ctx().hasScreens()) {
    closeView<view::MainHeadView>();
    closeView<view::MainSourceBarView>();
    closeView<view::MainMenuView>();
    // The gear is drawn closed again for the next showing.
    if (mState->menusOut) cb_onBtnPopUpClose();
    closeView<view::MainGearMenuView>();
    closeView<view::MainRightMenuView>();
    closeView<view::MainLeftMenuView>();
    // The list's closed handler clears msgMenuOpen. The notices stay in mState, so the next
    // showMainViews can open the list again with them.
    closeView<view::MainMsgMenuView>();
    ctx().screens().closeView("MainLiuLiang");
    closeView<view::XiTongGongGaoView>();
  }
  // Stands outside the block above because it needs the controllers, not the screens.
  if (hasContext() && ctx().controllersPtr) ctx().controllers().zarnController()->hideFlotButton();
}

// ---- the gear --------------------------------------------------------------

void MainViewsController::cb_onBtnGear() {
  auto* gear = inStage<view::MainGearMenuView>();
  if (!gear) return;
  // menusOut decides the direction of the toggle. It is cleared before the bottom menu is closed,
  // whose closed handler clears it too, so both ways of closing end in the same state.
  if (mState->menusOut) {
    mState->menusOut = false;
    closeView<view::MainMenuView>();
    closeView<view::MainRightMenuView>();
    gear->closePopUpCancelButton();
  } else {
    mState->menusOut = true;
    showMainMenuView();
    showRightMenuView();
    gear->showPopUpCancelButton();
  }
}

void MainViewsController::cb_onBtnPopUpClose() {
  auto* gear = inStage<view::MainGearMenuView>();
  // With the menus already in, the call must stop here: cb_onBtnGear is a toggle and would fold
  // them out instead.
  if (!gear || !mState->menusOut) return;
  // This way in does not start at the gear button, so the gear's own state is switched first and
  // the shared toggle then folds the menus in.
  gear->switchGearState();
  cb_onBtnGear();
}

void MainViewsController::showMainMenuView() {
  // The closed handler resets menusOut however the menu came to close. If the mark stayed set, the
  // next tap on the gear would try to fold in a menu that is gone.
  openView<view::MainMenuView>(
      {.shown = [this](view::MainMenuView&) { updateMainMenuView(); },
       .built =
           [this](view::MainMenuView& v) {
             // c is itself a reference, so the handlers that capture it by reference name the
             // controllers object and not this local, and stay valid after the function returns.
             auto& c = ctx().controllers();
             connect(v.onBtnBaoGuo, [&c] { c.itemController()->showBaoGuoView(); });
             connect(v.onBtnWuJiang, [&c] { c.militaryController()->showWuJiangLieBiaoView(); });
             connect(v.onBtnQiangHua, [&c] { c.itemController()->showQiangHuaView(); });
             connect(v.onBtnHeCheng, [&c] { c.itemController()->showHeChengView(); });
             connect(v.onBtnXiangQian, [&c] { c.itemController()->showXiangQianView(); });
             connect(v.onBtnBuZhen, [&c] { c.militaryController()->showBuZhenView(); });
             connect(v.onBtnZhanYi, [this] {
               // The battle controller may be absent; the button then does nothing.
               if (auto b = ctx().controllers().battleController()) b->showZhanYiView();
             });
             connect(v.onBtnSheZhi, [&c] { c.systemController()->showSheZhiView(); });
           },
       .closed = [this](view::MainMenuView&) { mState->menusOut = false; }});
}

// Opened and closed together with the bottom menu by the gear, but it has no closed handler:
// menusOut follows the bottom menu alone.
void MainViewsController::showRightMenuView() {
  openView<view::MainRightMenuView>(
      {.shown = [this](view::MainRightMenuView&) { updateRightMenuView(); },
       .built =
           [this](view::MainRightMenuView& v) {
             connect(v.onBtnChongZhi,
                     [this] { ctx().controllers().cashController()->showChongZhiView(); });
             connect(v.onBtnHuoYue, [this] { cb_onBtnHuoYue(); });
             connect(v.onBtnLianMeng, [] {});
             connect(v.onBtnHuoDong,
                     [this] { ctx().controllers().huoDongController()->showHuoDongView(); });
           }});
}

// ---- refreshes --------------------------------------------------------------

void MainViewsController::updateMainHeadView(const Value::Record* data) {
  auto* head = inStage<view::MainHeadView>();
  auto m = lord();
  if (!head || !m) return;
  // Each field is set only if the record names it. A record with just Exp moves the experience and
  // leaves figure, name, level and maximum as painted; a null record sets all five.
  if (holds(data, JunZhuModel::Figure.name)) head->setFigure(m->figure());
  if (holds(data, JunZhuModel::KingName.name)) head->setKingName(m->kingName());
  if (holds(data, JunZhuModel::Level.name)) head->setLevel(m->level());
  if (holds(data, JunZhuModel::LevelUpExp.name))
    head->setMaxExp(static_cast<double>(m->levelUpExp()));
  if (holds(data, JunZhuModel::Exp.name)) head->setExp(static_cast<double>(m->exp()));
}

void MainViewsController::updateMainSourceView(const Value::Record* data) {
  auto* bar = inStage<view::MainSourceBarView>();
  auto m = lord();
  if (!bar || !m) return;
  // One cap for the three stocks; a stock equal to it is not over.
  auto res = ctx().controllersPtr ? ctx().controllers().resController() : nullptr;
  const double cap = res ? res->resCapacity() : 0;
  // Without a resource controller the cap reads 0, and a bare comparison would mark every positive
  // stock as overflowing. Testing res first keeps the marks off. With a cap of 5000, a stock of
  // 5000 is unmarked and 5001 is marked.
  auto over = [res, cap](double stock) { return res && stock > cap; };
  // Gold is left out: it has no cap here, so a change of gold alone does not set off the harvest
  // check at the end.
  const bool stocks = holds(data, JunZhuModel::Money.name) || holds(data, JunZhuModel::Food.name) ||
                      holds(data, JunZhuModel::Iron.name);
  if (holds(data, JunZhuModel::Money.name)) {
    bar->setMoney(m->money());
    bar->setMoneyOverflow(over(m->money()));
  }
  if (holds(data, JunZhuModel::Food.name)) {
    bar->setFood(m->food());
    bar->setFoodOverflow(over(m->food()));
  }
  if (holds(data, JunZhuModel::Iron.name)) {
    bar->setIron(m->iron());
    bar->setIronOverflow(over(m->iron()));
  }
  if (holds(data, JunZhuModel::Gold.name)) bar->setGold(m->gold());
  // A store at its cap offers no harvest; one below it offers it again.
  if (stocks && res) res->checkResState();
}

void MainViewsController::updateMainSourceView2() {
  auto* bar = inStage<view::MainSourceBarView>();
  if (!bar) return;
  // The bonus of the lord's own city; none while he holds none (or before
  // his id is known).
  auto own = ctx().models().attackCityModel()->selfCapturedCity(ctx().models().junZhuModel()->id());
  // With no city the line is still written, with 0, an empty name and 0, so the bonus of a city
  // lost since the last refresh does not stay on the bar.
  bar->setCityResAddition(own ? own->resType() : 0, own ? own->cityName() : std::string(),
                          own ? own->resAdd() : 0, ctx().texts().getText("City"));
}

void MainViewsController::updateMainSourceView3() {
  auto* bar = inStage<view::MainSourceBarView>();
  auto m = lord();
  // The lord is checked before serverTime() is called below, which uses the models without a
  // guard.
  if (!bar || !m) return;
  bar->setBtnLiBaoVisible(main::giftButtonShown(m->oneOff()));
  bar->setLiBaoDays(main::giftDaysLeft(main::giftDayCount(m->createTime(), serverTime())));
}

void MainViewsController::updateMainSourceView4() {
  auto* bar = inStage<view::MainSourceBarView>();
  if (!bar) return;
  auto festival = ctx().models().findModelAs<model::FestivalLotteryModel>("FestivalLottery");
  auto eggs = ctx().models().findModelAs<model::SFLotteryModel>("SFLottery");
  // A lottery whose model is absent is treated like one that is switched off: its button is
  // hidden.
  bar->setBtnChouJiangVisible(festival && festival->enable() != 0);
  bar->setBtnMaShangZaDanVisible(eggs && eggs->enable() != 0);
}

void MainViewsController::updateMainLeftMenuView() {
  auto* menu = inStage<view::MainLeftMenuView>();
  if (!menu) return;
  auto tasks = ctx().models().findModelAs<model::TaskSystemModel>("TaskSystem");
  // Rebuilt from both groups at each refresh, main tasks first. That order decides between tasks
  // that tie in the sort below.
  std::vector<std::shared_ptr<model::TaskModel>> all;
  if (tasks)
    for (const char* group : {model::TaskSystemModel::MainTask, model::TaskSystemModel::BranchTask})
      for (const auto& sub : tasks->getSubModels(group))
        if (auto task = std::dynamic_pointer_cast<model::TaskModel>(sub)) all.push_back(task);
  // Finished first, then by kind; equal ones keep their group order.
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
    // For example, main tasks A (unfinished, type 1) and B (finished, type 2) and branch task C
    // (unfinished, type 1) come out as B, A, C: B is finished, and A and C tie, so the main group
    // stays ahead.
    if (a->finish() != b->finish()) return a->finish() > b->finish();
    return a->type() < b->type();
  });
  auto* display = platform::display::DisplayFramework::current();
  for (int slot = 0; slot < view::MainLeftMenuView::TaskSlots; ++slot) {
    if (static_cast<size_t>(slot) >= all.size()) {
      // Slots beyond the list are overwritten with id 0 and no name; otherwise a task that has
      // gone would stay readable in its old slot.
      menu->setTask(slot, 0, "", false);
      continue;
    }
    const auto& task = all[static_cast<size_t>(slot)];
    const bool finished = task->finish() != 0;
    menu->setTask(slot, task->task(), task->taskName(), finished);
    // Completion is scheduled only for finished tasks that got a slot. One further down the list
    // waits until a later refresh moves it up. Without a display there is no scheduler to use.
    if (!finished || !display) continue;
    // One request per finished task until the server takes it away.
    auto& completing = mState->completing;
    const int id = task->task();
    // This method runs at every task change and every showing. Without this test each run would
    // schedule another request for the same finished task.
    if (std::find(completing.begin(), completing.end(), id) != completing.end()) continue;
    completing.push_back(id);
    // The delayed call keeps the id, not the model, and looks the task up again, since it may have
    // been removed or changed during the delay. The guard and the scope tie the call to this
    // controller's scope.
    scope() += display->scheduler().delayCall(TaskCompleteDelay, scope().guard([this, id] {
      auto held = ctx().models().findModelAs<model::TaskSystemModel>("TaskSystem");
      auto finished = held ? held->getTaskModel(id) : nullptr;
      if (finished && finished->finish() && ctx().controllersPtr)
        ctx().controllers().taskController()->completeTask(*finished);
    }));
  }
}

void MainViewsController::updateMainLeftMenuView2() {
  auto* menu = inStage<view::MainLeftMenuView>();
  auto m = lord();
  if (!menu || !m) return;
  menu->setBtnSignVisible(main::signInDue(signInOf(*m)));
  // The limit is 259200000 ms, that is 3 x 24 x 3600 x 1000, or 72 hours. At exactly that age the
  // button still shows; one millisecond later it is hidden. Having taken the gift hides it at
  // once.
  menu->setBtnJiHuoMaVisible(!m->hasGotActivationCodeGift() &&
                             m->createTimeDis(serverTime()) <= JiHuoMaShowMs);
}

void MainViewsController::updateMainMenuView(const Value::Record* data) {
  auto* menu = inStage<view::MainMenuView>();
  auto m = lord();
  if (!menu || !m) return;
  // Lord changes that do not name Level are passed over, which spares the army check at every
  // change of a stock. Calls with no record always refresh the whole menu.
  if (data && !data->count(std::string(JunZhuModel::Level.name))) return;
  auto military = ctx().models().findModelAs<model::MilitaryModel>("Military");
  menu->showBuZhenTanHao(
      !military || military->isAllArmyUnitsFull(utils::saturate_cast<int>(m->maxNumInArmyUnit())));
  const int level = m->level();
  // The gates include their own level: a lord exactly at the constant gets the button enabled.
  menu->setBtnHeChengEnabled(level >= Constants::MainMenuLevel_HeCheng);
  menu->setBtnQiangHuaEnabled(level >= Constants::MainMenuLevel_QiangHua);
  menu->setBtnXiangQianEnabled(level >= Constants::MainMenuLevel_XiangQian);
}

// Called only from the menu's shown handler, so the effect is read anew each time the gear folds
// the menus out.
void MainViewsController::updateRightMenuView() {
  if (auto* menu = inStage<view::MainRightMenuView>())
    if (auto boss = ctx().models().findModelAs<model::BossModel>("Boss"))
      menu->showHuoDongEffect(boss->isAcitve());
}

// ---- the message list --------------------------------------------------------

void MainViewsController::showMainMessage(const std::string& msg, bool checkFirstEnter) {
  auto lordModel = lord();
  // This comes before the text is stored, so a notice dropped here does not turn up later. An
  // empty call is stopped as well, and with no lord known the notice passes.
  if (checkFirstEnter && lordModel && lordModel->firstEnter()) return;
  auto& messages = mState->messages;
  bool soundDue = false;
  if (!msg.empty()) {
    // New notices go to the back and the surplus leaves at the front: with A, B and C kept, adding
    // D drops A and leaves B, C, D.
    messages.push_back(msg);
    soundDue = true;
  }
  while (messages.size() > MaxMessages) messages.pop_front();
  if (!inCity()) return;  // they wait for the city

  // Only a notice added by this very call sounds. The empty call that opens the list for waiting
  // notices is silent.
  if (soundDue && ctx().hasSound()) ctx().sound().playAudioEffectc("audio_message");
  if (mState->msgMenuOpen) {
    updateMainMessageMenuView();
    return;
  }
  if (messages.empty() || !ctx().hasScreens()) return;
  // Set before the opening, because the shown handler calls updateMainMessageMenuView, which
  // returns at once while the mark is false and would leave the list unfilled.
  mState->msgMenuOpen = true;
  auto* list = openView<view::MainMsgMenuView>(
      {.shown = [this](view::MainMsgMenuView&) { updateMainMessageMenuView(); },
       .built =
           [this](view::MainMsgMenuView& v) {
             connect(v.onBtnMsg, [this](int index) { cb_onBtnMsg(index); });
           },
       .closed = [this](view::MainMsgMenuView&) { mState->msgMenuOpen = false; }});
  // No view means no closed handler will run, so the mark is taken back here. Left set, it would
  // make every later notice refresh a list that does not exist.
  if (!list) mState->msgMenuOpen = false;
}

void MainViewsController::updateMainMessageMenuView() {
  if (!mState->msgMenuOpen) return;
  // Taking the last notice closes the list, and its closed handler clears msgMenuOpen so that the
  // next notice opens it again.
  if (mState->messages.empty()) {
    closeView<view::MainMsgMenuView>();
    return;
  }
  // Before its showing the list is filled when it shows.
  if (auto* list = inStage<view::MainMsgMenuView>())
    list->showMessageButtons(static_cast<int>(mState->messages.size()));
}

void MainViewsController::cb_onBtnMsg(int index) {
  auto& messages = mState->messages;
  // The index comes from a button painted earlier, and the notices may have changed since, so it
  // is checked against the present size.
  if (!mState->msgMenuOpen || index < 0 || static_cast<size_t>(index) >= messages.size()) return;
  // A copy, not a reference: the erase below destroys the element before the box is given its
  // text.
  const std::string text = messages[static_cast<size_t>(index)];
  messages.erase(messages.begin() + index);
  ctx().controllers().messageController()->showMessageBox(text, nullptr, nullptr, true,
                                                          Constants::MsgBox_Yes);
  // The buttons stand for positions, so they are counted again after the erase. With three notices
  // and index 0 taken, two buttons remain and index 0 now means the former second notice.
  updateMainMessageMenuView();
}

// ---- buttons -------------------------------------------------------------------

void MainViewsController::cb_onBtnTask(int task) {
  if (!inStage<view::MainLeftMenuView>()) return;
  auto tasks = ctx().models().findModelAs<model::TaskSystemModel>("TaskSystem");
  auto model = tasks ? tasks->getTaskModel(task) : nullptr;
  if (!model) return;  // no longer held
  auto tasksController = ctx().controllers().taskController();
  // A finished task is handed in directly by the tap, without waiting for the delayed request; an
  // unfinished one opens its task screen.
  if (model->finish())
    tasksController->completeTask(*model);
  else
    tasksController->showRenWuView(model);
}

void MainViewsController::cb_onBtnChuCheng() {
  auto m = lord();
  if (!m) return;
  // The button stays visible below the level, and the gate is applied at the tap, so that the
  // player gets the hint instead of no reaction.
  if (m->level() < Constants::AttackCityLevel) {
    ctx().controllers().messageController()->showSimpleMsg(
        ctx().texts().getText("AttackCityOpenTip"));
    return;
  }
  ctx().controllers().attackCityController()->showGongChengLueDiView();
}

void MainViewsController::cb_onBtnHuoYue() {
  auto m = lord();
  if (!m) return;
  // The constant that gates the feature is also formatted into the hint, so the level named in the
  // text cannot differ from the level tested.
  if (m->level() < Constants::LotteryActiveLevel) {
    ctx().controllers().messageController()->showMessageBox(
        utils::StringFomart::formatString(ctx().texts().getText("LotteryActiveTip"),
                                          Constants::LotteryActiveLevel),
        nullptr, nullptr, true, Constants::MsgBox_Yes);
    return;
  }
  ctx().controllers().lotteryController()->showChouJiangView();
}

void MainViewsController::cb_onHeadBeginTouch() {
  mState->headTouchTime = ctx().runtime().clock().epochMs();
}

void MainViewsController::cb_onHeadEndTouch() {
  // A shorter touch leaves the time noted; the next beginning overwrites it.
  auto& began = mState->headTouchTime;
  // A touch begun at 10000 ms and ended at 10499 is too short; one ended at 10500 counts as a long
  // hold. A time of 0 means no touch is noted.
  if (began <= 0 || ctx().runtime().clock().epochMs() - began < ConsoleTouchMs) return;
  // Cleared so that a further end of touch without a new beginning cannot count the same hold
  // twice.
  began = 0;
#ifdef QV_DEBUG_CONSOLE
  ctx().controllers().debugController()->showConsoleView();
#endif
}

void MainViewsController::openWhenRegistered(const std::string& key) {
  // The key is looked up before the screen manager is asked, so a screen that is not registered
  // costs a trace and the rest of the overlay still opens.
  if (!Constants::ViewTypes().count(key)) {
    trace("main views: no screen \"" + key + "\" yet; not opened");
    return;
  }
  ctx().screens().openView(key);
}

// ---- the daily sign-in -----------------------------------------------------------

void MainViewsController::showQianDaoView() {
  openView<view::QianDaoView>({.shown = [this](view::QianDaoView&) { updateQianDaoView(); },
                               .built =
                                   [this](view::QianDaoView& v) {
                                     connect(v.onBtnDay, [this](int day) {
                                       // Days count from 1. A number outside the screen's range
                                       // opens no dialog, so the day passed on is always one the
                                       // screen displays.
                                       if (day >= 1 && day <= view::QianDaoView::Days)
                                         showQianDaoLingJiangView(day);
                                     });
                                   }});
}

// Runs when the screen shows and again at every change of the lord, which is how a reward just
// claimed comes to be marked without reopening the screen.
void MainViewsController::updateQianDaoView() {
  auto* v = inStage<view::QianDaoView>();
  auto m = lord();
  if (!v || !m) return;
  const main::SignInCounters counters = signInOf(*m);
  for (int day = 1; day <= view::QianDaoView::Days; ++day) {
    // The state is set before the table is read, so a day without a record or picture still shows
    // whether it is taken.
    v->setDayState(day, main::dayState(counters, day));
    const Value* record = ctx().tables().getRecord("loginGift", Value(int64_t{day}));
    if (!record) continue;
    if (auto icon = main::dayPicture(*record))
      v->setGiftIcon(day, *icon, main::dayTaken(counters, day));
  }
}

void MainViewsController::showQianDaoLingJiangView(int day) {
  openView<view::QianDaoLingJiangView>(
      {.shown =
           [this, day](view::QianDaoLingJiangView& v) {
             // Read at each showing from the captured day. If the table has no such record, the
             // items and cost are left as the view has them and only the button below is set.
             const Value* record = ctx().tables().getRecord("loginGift", Value(int64_t{day}));
             auto m = lord();
             if (record) {
               const main::DialogItems items = main::dialogItems(*record);
               if (items.normal) v.setNormalItem(items.normal->icon, items.normal->num);
               if (items.advanced) v.setAdvancedItem(items.advanced->icon, items.advanced->num);
               v.setCost(static_cast<int>(record->get("cost").asInt()));
             }
             // Only day 1 can be barred: with the first-gold flag set, day 1 gives false and day 2
             // still gives true. An unknown lord counts as not having the flag.
             v.setAdvancedEnable(day > 1 ||
                                 !(m && (m->oneOff() & Constants::UserOneOff_LoginGiftFirstGold)));
           },
       .built =
           [this, day](view::QianDaoLingJiangView& v) {
             connect(v.onBtnPuTong, [this] { cb_onBtnQianDaoPuTong(); });
             connect(v.onBtnGaoJi, [this, day] { cb_onBtnQianDaoGaoJi(day); });
           }});
}

void MainViewsController::cb_onBtnQianDaoPuTong() {
  ::xp::req::LoginGift request;
  // The day is not part of the request. Only this value tells the plain claim from the paid one,
  // and both go through mLoginGift.
  request.set_costgold(0);
  // The dialog closes at once: the claim stays in flight until the lord's answer.
  mLoginGift.send(request, loginGiftAnswer());
  closeView<view::QianDaoLingJiangView>();
}

void MainViewsController::cb_onBtnQianDaoGaoJi(int day) {
  const Value* record = ctx().tables().getRecord("loginGift", Value(int64_t{day}));
  auto m = lord();
  // The price is needed for the check below, so without a record or a lord nothing is sent and the
  // dialog stays open.
  if (!record || !m) return;
  const auto cost = record->get("cost").asInt();
  // Having exactly the price is enough: at a cost of 100, gold of 100 sends the claim, while 99
  // brings the message and leaves the dialog open.
  if (static_cast<double>(cost) > m->gold()) {
    ctx().controllers().messageController()->showMsgNotEnoughGold(static_cast<int>(cost));
    return;
  }
  ::xp::req::LoginGift request;
  request.set_costgold(1);
  mLoginGift.send(request, loginGiftAnswer());
  closeView<view::QianDaoLingJiangView>();
}

// ---- the three-days gift -------------------------------------------------------------

void MainViewsController::showSanRiLiBaoView() {
  // Held from the request to the close: a second request meanwhile adds no load.
  if (mState->giftTextures.held()) return;
  const std::vector<int> generals = giftGenerals(ctx().tablesPtr);
  // Stops before any texture is asked for, so a wrong gift list cannot leave a hold behind that
  // would block later attempts.
  if (generals.empty()) return;
  std::vector<std::string> names;
  for (int tid : generals) {
    // A temporary model, used only to turn a template id into its icon name; it is not one of the
    // lord's generals.
    model::GeneralModel general;
    general.setTid(tid);
    names.push_back(general.iconName());
  }
  auto* host = view::View::host();
  if (!host) return;
  auto release = [this] { mState->giftTextures.release(); };
  // Stored before it may call back: a screen that does not open lets it go.
  mState->giftTextures = host->holdTextures(std::move(names));
  // The screen opens only from this callback, once the portraits are there. The guard ties the
  // callback to this controller's scope, as it uses this and mState.
  mState->giftTextures.whenLoaded(scope().guard([this, release] {
    auto* v = openView<view::SanRiLiBaoView>(
        {.shown = [this](view::SanRiLiBaoView&) { updateSanRiLiBaoView(); },
         .built =
             [this](view::SanRiLiBaoView& s) {
               connect(s.onBtnLingQu, [this](int index) { cb_onBtnSanRiLiBaoLingQu(index); });
             },
         .closed = [release](view::SanRiLiBaoView&) { release(); }});
    // If the screen does not open, its closed handler will never run. Without this release the
    // hold would remain and the test at the top would refuse every later request.
    if (!v) release();
  }));
}

// Also runs at every change of the lord, so a gift just taken changes its state while the screen
// is open.
void MainViewsController::updateSanRiLiBaoView() {
  auto* v = inStage<view::SanRiLiBaoView>();
  auto m = lord();
  if (!v || !m) return;
  const std::vector<int> generals = giftGenerals(ctx().tablesPtr);
  if (generals.empty()) return;
  // Worked out once from the one-off flags and the day count, so the three items agree with each
  // other even if time moves on during the loop.
  const auto states =
      main::giftStates(m->oneOff(), main::giftDayCount(m->createTime(), serverTime()));
  for (int i = 0; i < 3; ++i) {
    model::GeneralModel general;
    general.setTid(generals[static_cast<size_t>(i)]);
    const auto& s = states[static_cast<size_t>(i)];
    // The loop may index up to 2 without a check because giftGenerals returns three ids or none,
    // and none has already returned.
    v->setItem(i, general.figure(), general.quality(), general.generalName(), s.active, s.lock);
  }
}

void MainViewsController::cb_onBtnSanRiLiBaoLingQu(int index) {
  // The screen's indices run from 0 to 2, one for each gift.
  if (index < 0 || index > 2) return;
  auto military = ctx().models().findModelAs<model::MilitaryModel>("Military");
  const int capacity = ctx().controllers().junZhuController()->generalCapacityOrNone();
  // A negative capacity means no limit is known, and the claim is then let through. With a
  // capacity of 10, nine generals may claim and ten get the hint. A missing army model counts as
  // no generals.
  if (capacity >= 0 && (military ? military->generalNumber() : 0) >= capacity) {
    ctx().controllers().messageController()->showSimpleMsg(
        ctx().texts().getText("RecruitOffice_CapacityLimited"));
    return;
  }
  ::xp::req::GetThreeDaysGift request;
  // The request counts days from 1, the buttons from 0: index 0 asks for day 1 and index 2 for day
  // 3.
  request.set_day(index + 1);
  // The button that was pressed goes along with the request; it stays null if the screen has left
  // the stage.
  std::shared_ptr<platform::ui::Button> button;
  if (auto* v = inStage<view::SanRiLiBaoView>())
    button = (index == 0   ? v->mBtn_LingJiang1
              : index == 1 ? v->mBtn_LingJiang2
                           : v->mBtn_LingJiang3)
                 .ptr();
  // The gift taken shows as the lord's one-off flags changing.
  const int before = lord() ? lord()->oneOff() : 0;
  mThreeDaysGift.send(request, CostlyRequest::when<::xp::data::User>([before](const auto& u) {
                        return u.has_oneoff() && u.oneoff() != before;
                      }),
                      button);
}

// The sign-in reward taken shows as the lord's sign-in state changing.
CostlyRequest::Answer MainViewsController::loginGiftAnswer() const {
  // Must be called before the claim goes out, since it copies the present values into the
  // predicate. With got at 2, an update carrying 3 is accepted, and one repeating 2 is not unless
  // the flag differs. With no lord, both are compared with 0.
  auto m = lord();
  const int got = m ? m->get(model::JunZhuModel::LoginGiftGot) : 0;
  const int flag = m ? m->get(model::JunZhuModel::LoginGiftFlag) : 0;
  return CostlyRequest::when<::xp::data::User>([got, flag](const ::xp::data::User& u) {
    return (u.has_logingiftgot() && u.logingiftgot() != got) ||
           (u.has_logingiftflag() && u.logingiftflag() != flag);
  });
}

}  // namespace quorvel::controller
