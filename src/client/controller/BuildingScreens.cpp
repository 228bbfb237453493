// The building controller's screens: opening each building's screen, wiring
// its buttons to the controllers that serve them (the barracks', office's
// and training ground's own parts are the military's and training rooms'
// controllers': these add the upgrade button), the office's rows and the
// rule that keeps an upgrade button off while its building is queued.
#include "client/Constants.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MilitaryController.h"
#include "client/controller/ResController.h"
#include "client/controller/ScienceController.h"
#include "client/controller/ShopController.h"
#include "client/controller/TrainRoomController.h"
#include "client/model/BuildingModel.h"
#include "client/model/BuildingQueueModel.h"
#include "client/model/ModelManager.h"
#include "client/model/ScienceModel.h"
#include "client/utils/DataTable.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/TextTable.h"
#include "client/view/building/CangKuView.h"
#include "client/view/building/GuanFuView.h"
#include "client/view/building/ProductionView.h"
#include "client/view/building/ShangMaoFuView.h"
#include "client/view/building/XueFuView.h"
#include "client/view/military/BingYingView.h"
#include "client/view/military/XiWuChangView.h"
#include "client/view/military/ZhaoXianFuView.h"

namespace quorvel::controller {

using model::BuildingModel;
using namespace view::building;
using utils::Value;
using view::military::BingYingView;
using view::military::XiWuChangView;
using view::military::ZhaoXianFuView;

namespace {
// Both ends belong to the range, so the first and the last building of a kind pass as well as
// those between them.
bool inRange(int id, int first, int last) { return id >= first && id <= last; }
}  // namespace

// True means more than a screen of the right class being on stage: where several buildings share
// one, it must show this very id. With the second house on show, the first house's screen counts
// as not open.
bool BuildingController::isScreenOfOpen(int id) { return upgradeButtonOf(id) != nullptr; }

// Finds the button through whatever is on stage now, so the answer is null for a closed screen and
// for a shared screen that shows another building. The raw pointer owns nothing: the button
// belongs to its view, so use it at once and don't keep it past the screen.
platform::ui::Button* BuildingController::upgradeButtonOf(int id) {
  using namespace Constants;
  // The lambda captures nothing; its id is its own parameter and hides the outer one, so both
  // values must be passed in.
  auto shows = [](int shown, int id) { return shown == id; };
  if (id == BuildingOffice)
    if (auto* v = inStage<GuanFuView>()) return v->mBtn_Shengji.ptr().get();
  if (id == BuildingWall)
    if (auto* v = inStage<ChengQiangView>()) return v->mBtn_Shengji.ptr().get();
  // The three houses share one screen class, so the stage alone can't tell which is open. With
  // BuildingHouse2 current, a question about BuildingHouse1 fails here and ends at the null below.
  if (inRange(id, BuildingHouse1, BuildingHouse3) && shows(mState->currentMinJuId, id))
    if (auto* v = inStage<MinJuView>()) return v->mBtn_Shengji.ptr().get();
  if (inRange(id, BuildingFarm1, BuildingFarm3) && shows(mState->currentNongTianId, id))
    if (auto* v = inStage<NongTianView>()) return v->mBtn_Shengji.ptr().get();
  if (inRange(id, BuildingIronMine1, BuildingIronMine3) &&
      shows(mState->currentCaiKuangChangId, id))
    if (auto* v = inStage<CaiKuangChangView>()) return v->mBtn_Shengji.ptr().get();
  // The barracks' screen is opened by the military controller, yet the id compared is this
  // controller's own note, written by the shown step passed in showBingYingView.
  if (inRange(id, BuildingBarracks1, BuildingBarracks3) && shows(mState->currentBingYingId, id))
    if (auto* v = inStage<BingYingView>()) return v->mBtn_Shengji.ptr().get();
  if (id == BuildingRecruitOffice)
    if (auto* v = inStage<ZhaoXianFuView>()) return v->mBtn_Shengji.ptr().get();
  if (id == BuildingSchool)
    if (auto* v = inStage<XueFuView>()) return v->mBtn_Shengji.ptr().get();
  if (id == BuildingStore)
    if (auto* v = inStage<CangKuView>()) return v->mBtn_Shengji.ptr().get();
  if (id == BuildingShop)
    if (auto* v = inStage<ShangMaoFuView>()) return v->mBtn_Shengji.ptr().get();
  if (id == BuildingTrainRoom)
    if (auto* v = inStage<XiWuChangView>()) return v->mBtn_Shengji.ptr().get();
  // Reached by ids that have no screen in this list, such as BuildingDiplomacy, as well as by
  // those whose screen is not on stage.
  return nullptr;
}

// Picks the screen class from the id; for houses, farms, mines and barracks that is the class
// their range shares, without a look at the id on show. For an id that has no screen here the
// callback runs at once, so a caller waiting on it still goes on.
void BuildingController::closeScreenOf(int id, std::function<void()> closed) {
  using namespace Constants;
  // Drops the view argument that the closing step hands over and lets the caller pass an empty
  // function. The callback is captured by value because it may run after this method has returned.
  auto done = [closed](view::View&) {
    if (closed) closed();
  };
  // The view type stands in no parameter and can't be deduced, hence the explicit
  // close.operator()<...>() form of the calls below.
  auto close = [this, done]<typename V>() { closeView<V>(done); };
  if (id == BuildingOffice)
    close.operator()<GuanFuView>();
  else if (id == BuildingWall)
    close.operator()<ChengQiangView>();
  else if (inRange(id, BuildingHouse1, BuildingHouse3))
    close.operator()<MinJuView>();
  else if (inRange(id, BuildingFarm1, BuildingFarm3))
    close.operator()<NongTianView>();
  else if (inRange(id, BuildingIronMine1, BuildingIronMine3))
    close.operator()<CaiKuangChangView>();
  else if (inRange(id, BuildingBarracks1, BuildingBarracks3))
    close.operator()<BingYingView>();
  else if (id == BuildingRecruitOffice)
    close.operator()<ZhaoXianFuView>();
  else if (id == BuildingSchool)
    close.operator()<XueFuView>();
  else if (id == BuildingStore)
    close.operator()<CangKuView>();
  else if (id == BuildingShop)
    close.operator()<ShangMaoFuView>();
  else if (id == BuildingTrainRoom)
    close.operator()<XiWuChangView>();
  else if (closed)
    closed();
}

// Applies the queue rule to the open screens: an upgrade button is on exactly while its building
// is not queued. An id of 0 covers all buildings, another id just that one.
void BuildingController::refreshUpgradeButtons(int id) {
  // Building ids start at 1 and the count itself is the last, which leaves 0 free to mean no
  // particular building.
  for (int b = 1; b <= BuildingModel::BuildingCount; ++b) {
    // An id beyond the count matches no pass of the loop, so no button changes.
    if (id && b != id) continue;
    // The button is looked up anew for each building, and one whose screen is closed is skipped
    // before the queue is asked.
    if (auto* button = upgradeButtonOf(b)) button->setEnabled(!building().isBuildingInQueue(b));
  }
}

// The office is the hub: its buttons lead to other buildings' screens and its rows show the build
// queues. Wiring sits in the built step, while whatever depends on the present state is set in the
// shown step.
void BuildingController::showGuanFuView() {
  openView<GuanFuView>(
      {.shown =
           [this](GuanFuView&) {
             // Fills the rows and sets the office's own buttons; the call after it takes in the
             // upgrade buttons of other screens that may be on stage too.
             updateGuanFuView();
             refreshUpgradeButtons();
           },
       .built =
           [this](GuanFuView& v) {
             // The controller lives for the run.
             v.textOf = [this](const std::string& key) { return text(key); };
             connect(v.onBtnShengJi, [this] { upgradeBuilding(Constants::BuildingOffice); });
             // This and the next buttons open their screens without testing the level here;
             // updateGuanFuView keeps each of them off until its building stands.
             connect(v.onBtnCangKu, [this] { showCangKuView(); });
             connect(v.onBtnChengQiang, [this] { showChengQiangView(); });
             connect(v.onBtnZhaoXianGuan, [this] { showZhaoXianFuView(); });
             connect(v.onBtnXueFu, [this] { showXueFuView(); });
             connect(v.onBtnShangHang, [this] { showShangMaoFuView(); });
             connect(v.onBtnYanWuChang, [this] { showXiWuChangView(); });
             // Diplomacy has no screen to open, so its button answers with a message even when the
             // building stands.
             connect(v.onBtnWaiJaoFu, [this] { messageBox(text("InactiveModel")); });
             // The queue number comes from the view and is passed on as it is.
             connect(v.onBtnKaiQi, [this](int n) { activeBuildQueue(n); });
             connect(v.onBtnJiaSu, [this](int n) { speedUpBuildQueue(n, true); });
           }});
}

// With a queueIndex of 0 each queue's row is rewritten, otherwise the one row. The open count and
// the buttons are renewed in both cases. Does nothing while the office is not on stage, so it may
// be called at any time.
void BuildingController::updateGuanFuView(int queueIndex) {
  auto* v = inStage<GuanFuView>();
  if (!v) return;
  // Read once, so that the times left in all rows are measured from the same moment.
  const int64_t t = now();
  int open = 0;
  for (int i = 1; i <= BuildingModel::QueueCount; ++i) {
    auto queue = building().getBuildingQueueModel(i);
    // Counted before the skip below: an update of row 2 alone must still write the number of all
    // open queues.
    if (queue->active()) ++open;
    if (queueIndex && i != queueIndex) continue;
    const Value* record = ctx().tables().getRecord("buildQueue", Value(queue->id()));
    // A queue without a table record has no known position, so its row stays as it was.
    if (!record) continue;
    const int id = queue->buildId();
    // The upgrade under way leads to the next level, so its length stands in that level's record:
    // a building at level 4 reads level 5. An id that is no building's, or a level without a
    // record, gives null.
    const Value* next = BuildingModel::isBuildingId(id)
                            ? levelRecord(id, building().getBuildingLv(id) + 1)
                            : nullptr;
    // The table's time is multiplied by 1000, so 90 becomes 90000; without a next level the total
    // is 0.
    const int64_t total = next ? next->get("levelUpTime").asInt() * 1000 : 0;
    // The row is the table's pos, not the loop's index. Both differences stop at the type's limits
    // instead of overflowing, and they are not held at 0: a finish at 5000 seen at 8000 is passed
    // as -3000.
    v->setQueue(static_cast<int>(record->get("pos").asInt()), queue->active(), getBuildingName(id),
                utils::saturating_sub(queue->finishTime(), t), total,
                utils::saturating_sub(queue->inactiveTime(), t));
  }
  v->setQueueCount(open, BuildingModel::QueueCount);
  // Level 0 is a building not yet raised, so its button stays off.
  auto stands = [this](int id) { return building().getBuildingLv(id) > 0; };
  using namespace Constants;
  v->setBtnZhaoXianGuanEnable(stands(BuildingRecruitOffice));
  v->setBtnXueFuEnable(stands(BuildingSchool));
  v->setBtnCangKuEnable(stands(BuildingStore));
  v->setBtnChengQiangEnable(stands(BuildingWall));
  v->setBtnShangHangEnable(stands(BuildingShop));
  v->setBtnWaiJiaoFuEnable(stands(BuildingDiplomacy));
  v->setBtnYanWuChangEnable(stands(BuildingTrainRoom));
  // At the top level the button is hidden, not merely disabled, since no further upgrade exists.
  v->setBtnShengjiVisible(!isMaxLevelBuilding(BuildingOffice));
  // The same rule as in refreshUpgradeButtons, repeated so that a call of this method alone also
  // leaves the button right.
  v->setBtnShengjiEnable(!building().isBuildingInQueue(BuildingOffice));
}

void BuildingController::showCangKuView() {
  openView<CangKuView>(
      {.shown =
           [this](CangKuView&) {
             // The stock figures are written by the resource controller; this controller adds the
             // upgrade button's state.
             ctx().controllers().resController()->updateCangKuView();
             refreshUpgradeButtons();
           },
       .built =
           [this](CangKuView& v) {
             // The callbacks below keep this plain pointer and own nothing, so the resource
             // controller has to outlive the screen's wiring.
             auto* res = ctx().controllers().resController().get();
             connect(v.onBtnShengJi, [this] { upgradeBuilding(Constants::BuildingStore); });
             connect(v.onBtnTongbigoumai, [res] { res->buyResource(Constants::ResType_Money); });
             connect(v.onBtnLiangshigoumai, [res] { res->buyResource(Constants::ResType_Food); });
             connect(v.onBtnTiekuanggoumai, [res] { res->buyResource(Constants::ResType_Iron); });
           }});
}

void BuildingController::showChengQiangView() {
  openView<ChengQiangView>({.shown =
                                [this](ChengQiangView&) {
                                  auto res = ctx().controllers().resController();
                                  res->hareset(Constants::BuildingWall);
                                  res->updateChengQiangView();
                                  res->updateChengQiangView2();
                                  refreshUpgradeButtons();
                                },
                            .built =
                                [this](ChengQiangView& v) {
                                  connect(v.onBtnShengJi,
                                          [this] { upgradeBuilding(Constants::BuildingWall); });
                                }});
}

void BuildingController::showMinJuView(int id) {
  openView<MinJuView>(
      {.shown =
           [this, id](MinJuView&) {
             // Must come before refreshUpgradeButtons: upgradeButtonOf compares the asked id with
             // this one, and with the former id still here it would find no button to set.
             mState->currentMinJuId = id;
             auto res = ctx().controllers().resController();
             res->updateMinJuView();
             res->updateMinJuView2();
             refreshUpgradeButtons(id);
           },
       .built =
           [this](MinJuView& v) {
             // The id is read at the click, not captured when the screen is built, so the button
             // upgrades whichever house is on show then.
             connect(v.onBtnShengJi, [this] { upgradeBuilding(mState->currentMinJuId); });
             connect(v.onBtnZengchan, [this] {
               ctx().controllers().resController()->addition(Constants::ResType_Money);
             });
           },
       .closed = [this](MinJuView&) { mState->currentMinJuId = 0; }});
}

// Works as the house screen does but has no closed step: the farm's id stays after closing and is
// overwritten by the next showing. Until then the stage test in upgradeButtonOf is what tells that
// the screen is gone.
void BuildingController::showNongTianView(int id) {
  openView<NongTianView>(
      {.shown =
           [this, id](NongTianView&) {
             mState->currentNongTianId = id;
             auto res = ctx().controllers().resController();
             res->updateNongTianView();
             res->updateNongTianView2();
             refreshUpgradeButtons(id);
           },
       .built =
           [this](NongTianView& v) {
             connect(v.onBtnShengJi, [this] { upgradeBuilding(mState->currentNongTianId); });
             connect(v.onBtnZengchan, [this] {
               ctx().controllers().resController()->addition(Constants::ResType_Food);
             });
           }});
}

void BuildingController::showCaiKuangChangView(int id) {
  openView<CaiKuangChangView>(
      {.shown =
           [this, id](CaiKuangChangView&) {
             // Noted first for the same reason as the house's id: the button lookup at the end of
             // this step depends on it.
             mState->currentCaiKuangChangId = id;
             auto res = ctx().controllers().resController();
             res->updateCaiKuangChangView();
             res->updateCaiKuangChangView2();
             refreshUpgradeButtons(id);
           },
       .built =
           [this](CaiKuangChangView& v) {
             connect(v.onBtnShengJi, [this] { upgradeBuilding(mState->currentCaiKuangChangId); });
             connect(v.onBtnZengchan, [this] {
               ctx().controllers().resController()->addition(Constants::ResType_Iron);
             });
           }});
}

// The military controller opens and fills this screen; the three steps passed along add the
// upgrade button and keep the current id. They are called from that controller, so each is wrapped
// in this controller's scope guard.
void BuildingController::showBingYingView(int id) {
  ctx().controllers().resController()->hareset(Constants::BuildingWall);
  ctx().controllers().militaryController()->showBingYingView(
      id, {.shown = scope().guard([this, id](BingYingView&) {
             mState->currentBingYingId = id;
             refreshUpgradeButtons(id);
           }),
           .built = scope().guard([this](BingYingView& v) {
             // The view is passed to connect as well here, unlike for the screens this controller
             // opens itself.
             connect(v, v.onBtnShengji, [this] { upgradeBuilding(mState->currentBingYingId); });
           }),
           .closed = scope().guard([this](BingYingView&) { mState->currentBingYingId = 0; })});
}

// There is one recruit office, so the upgrade uses a fixed id and no current id or closed step is
// needed.
void BuildingController::showZhaoXianFuView() {
  ctx().controllers().militaryController()->showZhaoXianFuView(
      {.shown = scope().guard([this](ZhaoXianFuView&) { refreshUpgradeButtons(); }),
       .built = scope().guard([this](ZhaoXianFuView& v) {
         connect(v, v.onBtnShengji, [this] { upgradeBuilding(Constants::BuildingRecruitOffice); });
       })});
}

void BuildingController::showShangMaoFuView() {
  auto* controllers = ctx().controllersPtr;
  // Both the manager and the Shop registration are tested first, because shopController is asked
  // for only when it is there. Otherwise the bare screen opens, with no contents filled in and no
  // buttons wired.
  if (!controllers || !controllers->registered("Shop")) {
    openView<ShangMaoFuView>();
    return;
  }
  auto shop = controllers->shopController();
  // The shop controller is captured by value in every step and callback, and it fills the screen
  // each time it is shown.
  openView<ShangMaoFuView>({.shown = [shop](ShangMaoFuView&) { shop->updateShangMaoFuView(); },
                            .built =
                                [this, shop](ShangMaoFuView& v) {
                                  connect(v.onBtnGouMai, [shop] { shop->cb_onBtnBuy(); });
                                  connect(v.onBtnShuaXin, [shop] { shop->cb_onBtnRefresh(); });
                                  connect(v.onBtnJiFenDuiHuan,
                                          [shop] { shop->showJiFenDuiHuanView(); });
                                }});
}

// The training ground's own parts come from its controller, with the upgrade button added through
// guarded steps as for the recruit office.
void BuildingController::showXiWuChangView() {
  ctx().controllers().trainRoomController()->showXiWuChangView(
      {.shown = scope().guard([this](XiWuChangView&) { refreshUpgradeButtons(); }),
       .built = scope().guard([this](XiWuChangView& v) {
         connect(v, v.onBtnShengJi, [this] { upgradeBuilding(Constants::BuildingTrainRoom); });
       })});
}

void BuildingController::showXueFuView() {
  auto science = ctx().controllers().scienceController();
  // The screen opens inside this callback, after the icons' loading has reported back, so nothing
  // appears at the moment of the call itself.
  science->prelaodScienceIcons(scope().guard([this](std::vector<std::string> names) {
    // Kept in the session's state because the closed step needs the same names to release what was
    // loaded.
    mState->scienceIcons = names;
    openView<XueFuView>(
        {.shown =
             [this](XueFuView&) {
               ctx().controllers().scienceController()->updateXueFuView();
               refreshUpgradeButtons();
             },
         .built =
             [this](XueFuView& v) {
               auto* sci = ctx().controllers().scienceController().get();
               // Prepares the view before its buttons are wired; the science rows are that
               // controller's work.
               sci->prepareXueFuView(v);
               connect(v.onBtnShengJi, [this] { upgradeBuilding(Constants::BuildingSchool); });
               // The row hands over its science model, from which just the id is passed on.
               connect(v.onItemBtnYanjiu, [sci](const std::shared_ptr<model::ScienceModel>& s) {
                 sci->upgradeScience(s->id());
               });
               connect(v.onItemBtnJiasu, [sci](const std::shared_ptr<model::ScienceModel>& s) {
                 sci->speedUpScience(s->id());
               });
             },
         .closed =
             [this](XueFuView&) {
               ctx().controllers().scienceController()->releasePrelaodScienceIcons(
                   mState->scienceIcons);
               // Cleared after the release, which still reads the list; the other way round it
               // would be given no names.
               mState->scienceIcons.clear();
             }});
  }));
}

}  // namespace quorvel::controller
