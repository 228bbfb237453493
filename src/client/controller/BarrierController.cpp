/*
 * Keeps the tower page of the campaign screen in step with the tower model and sends the requests
 * behind its buttons. The view is borrowed from the battle controller and looked up anew for each
 * use, since boxes, loads and timers can outlast it. Barrier messages go into the model, whose
 * change event redraws the page and claims a waiting end award. An automatic run is a chain: one
 * step is sent, its result schedules the next, and it lasts while mState->autoChallenge is set.
 * wireZhanYiView has to be called on a view before its buttons do anything.
 */
#include "client/controller/BarrierController.h"

#include <cmath>

#include "client/Constants.h"
#include "client/controller/BattleController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MessageController.h"
#include "client/controller/MilitaryController.h"
#include "client/model/BarrierModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/model/TableSource.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/CheckedIndex.h"
#include "client/utils/StringFomart.h"
#include "client/view/campaign/ZhanYiView.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/FrameScheduler.h"
#include "platform/runtime/Trace.h"
#include "xp/req.pb.h"

namespace quorvel::controller {

using platform::runtime::trace;
using utils::StringFomart;
using view::campaign::ZhanYiView;

namespace {
// Without a display fn is not scheduled and the result is empty. Callers store the subscription in
// mState, so that a waiting call can be dropped by resetting it.
platform::runtime::Subscription later(double seconds, std::function<void()> fn) {
  auto* display = platform::display::DisplayFramework::current();
  if (!display) return {};
  return display->scheduler().delayCall(seconds, std::move(fn));
}
}  // namespace

BarrierController::BarrierController(std::string name) : Controller(std::move(name)) {}

void BarrierController::initEventWatcher() {
  watch<::xp::data::Barrier>([this](const ::xp::data::Barrier& m) {
    if (auto t = tower()) t->applyBarrier(m);
  });
  watch<::xp::data::BarrierAutoResult>(
      [this](const ::xp::data::BarrierAutoResult& m) { onDataBarrierAutoResult(m); });
  if (auto t = tower())
    watchModel(t, model::Model::CHANGE, [this](platform::display::Event& e) { onModelChange(e); });
}

// Null without a context or models, or when no such model is found; callers test for it.
std::shared_ptr<model::BarrierModel> BarrierController::tower() const {
  return hasContext() && ctx().modelsPtr
             ? ctx().models().findModelAs<model::BarrierModel>("Barrier")
             : nullptr;
}

// The view the battle controller holds, which need not be on stage. Code that needs it visible
// asks inStage instead.
ZhanYiView* BarrierController::heldView() const {
  auto battle = ctx().controllers().findControllerAs<BattleController>("Battle");
  return battle ? battle->zhanYiView() : nullptr;
}

// A missing onOk is passed on as a null callback rather than wrapped, so a plain notice has
// nothing to run.
void BarrierController::showBox(const std::string& text, std::function<void()> onOk, int style) {
  if (auto messages = ctx().controllers().messageController())
    messages->showMessageBox(
        text, onOk ? MessageController::Callback(scope().guard(std::move(onOk))) : nullptr, nullptr,
        true, style);
}

void BarrierController::wireZhanYiView(ZhanYiView& v) {
  connect(v.onLoadGuoGuanResource,
          [this](std::function<void()> done) { onLoadBarrierResource(std::move(done)); });
  connect(v.onReleaseGuoGuanResource, [this] { onReleaseBarrierResource(); });
  connect(v.onBtnChongZhi, [this] { resetBarrier(true); });
  connect(v.onBtnZengJiaCiShu, [this] { buyBarrierTimes(); });
  connect(v.onBtnZiDongTiaoZhan, [this] { autoChallenge(); });
  // The controller lives for the run.
  v.towerIndex = [this] {
    auto t = tower();
    return t ? t->index() : 0;
  };
  // Leaving during a run restarts the tower, after a question.
  connect(v.onBtnClose, [this] {
    auto t = tower();
    // An index above 1 means at least one barrier is behind the player, so leaving would cost
    // progress. At 0 or 1 the screen closes without a question.
    if (t && t->index() > 1) {
      showBox(
          model::TableSource::text("BarrierCloseTip"),
          [this] {
            // Passes false because the player has just agreed; true would ask a second time.
            resetBarrier(false);
            if (hasContext() && ctx().hasScreens()) ctx().screens().closeView(ZhanYiView::Key);
          },
          Constants::MsgBox_YesNo);
      return;
    }
    ctx().screens().closeView(ZhanYiView::Key);
  });
}

void BarrierController::onLoadBarrierResource(std::function<void()> done) {
  if (!heldView()) return;
  auto t = tower();
  if (!t) return;
  // Runs after the textures have loaded, when the view may be gone, so view and tower are fetched
  // again. In that case done is not called.
  auto handOver = [this, done] {
    auto* v = heldView();
    auto tw = tower();
    if (!v || !tw) return;
    v->setGuoGuanZhanJiangData(tw->barrierListCollectioin());
    if (done) done();
  };
  if (!ctx().assetsManagerPtr) return handOver();
  // The hold is stored in mState to keep the icons loaded until onReleaseBarrierResource releases
  // it.
  mState->preload =
      ctx().assetsManager().holdTextures(t->preloadIconNames(), scope().guard(handOver));
}

void BarrierController::onReleaseBarrierResource() {
  // A run goes with its screen.
  stopAutoRun();
  // A page turn still waiting would otherwise act on a page whose resources are gone.
  mState->pageTurn.reset();
  mState->preload.release();
}

// Redraws the whole page. data is the record of a model change and serves only to decide on a page
// turn; with null the page is drawn and stays where it is.
void BarrierController::updateBarrierView(const utils::Value::Record* data) {
  auto* v = heldView();
  auto t = tower();
  if (!v || !t) return;
  const int index = t->index();
  // Index 0 means there is no tower state to show: the page is disabled and its other fields are
  // left alone.
  if (index == 0) {
    v->setGuoGuanZhanJiangEnable(false);
    return;
  }
  v->setGuoGuanZhanJiangEnable(true);
  v->setDangQianWeiZhi(index);
  const utils::Value* general = t->currGeneralCfg();
  if (!general) trace("barrier: no enemy for barrier " + std::to_string(index));
  v->setDiJiang(general ? general->get("name").asText() : std::string());
  v->setBingLi(static_cast<int>(t->currArmyNum()));
  v->setLeftTimes(t->leftTimes());
  v->setProgress(index, Constants::MaBarrierIndex);
  connect(*v, v->onBarrierItemClick, [this](int position) { cb_onBarrierItemClick(position); });
  if (!data) return;
  // Gives no value for a field missing from the change, so a page turn follows from what just
  // changed and not from what the model already held.
  auto read = [data](const model::Key<int>& key) -> std::optional<int> {
    auto it = data->find(std::string(key.name));
    if (it == data->end()) return std::nullopt;
    return static_cast<int>(it->second.asInt());
  };
  const auto award = read(model::BarrierModel::AwardIndex);
  const auto newIndex = read(model::BarrierModel::Index);
  // Barriers come in groups of five, and the page turns when a group is done. That shows either as
  // an award claimed right behind the player, such as award 5 at index 6, or as a new index that
  // opens a group, such as 6 or 11, where the remainder by 5 is 1.
  if ((award && *award == index - 1) || (newIndex && *newIndex % 5 == 1))
    mState->pageTurn = later(PageTurnSeconds, scope().guard([this] {
      // The view is looked up again because it may have gone during the delay.
      if (auto* now = heldView()) now->nextPage();
    }));
}

void BarrierController::updateBarrierView2() {
  auto* v = heldView();
  auto t = tower();
  if (!v || !t) return;
  if (t->index() == 0)
    v->setGuoGuanZhanJiangEnable(false);
  else
    v->setLeftTimes(t->leftTimes());
}

void BarrierController::onModelChange(platform::display::Event& e) {
  const auto* data = e.dataAs<utils::Value>();
  if (!data || data->get("name").asText() != "Barrier") return;
  auto t = tower();
  if (!t) return;
  t->barrierListCollectioin();
  const auto& record = data->asRecord();
  // While an automatic run stands at barrier 1 the full redraw is left out; updateBarrierView2
  // still brings the tries up to date.
  if (!(mState->autoChallenge && t->index() == 1)) updateBarrierView(&record);
  updateBarrierView2();
  if (t->endAward() > 0) getEndAward();
}

void BarrierController::getBarrierAward(int awardIndex) {
  ::xp::req::GetBarrierAward request;
  request.set_awardindex(awardIndex);
  send(request);
}

// Both steps are needed: the cleared flag keeps a result still on its way from scheduling another
// step, and the reset drops a step already waiting.
void BarrierController::stopAutoRun() {
  mState->autoChallenge = false;
  mState->autoStep.reset();
}

void BarrierController::resetBarrier(bool showTip) {
  // The run is stopped inside the callback, so declining the question leaves it going. It stops
  // before the request is sent, so no waiting step challenges the restarted tower.
  auto restart = [this] {
    stopAutoRun();
    send(::xp::req::ResetBarrier());
  };
  if (showTip)
    showBox(model::TableSource::text("ResetBarrierTip"), restart, Constants::MsgBox_YesNo);
  else
    restart();
}

// Checks the purchase limit, then the gold, and asks last, so the player is not asked about a
// purchase that cannot be made.
void BarrierController::buyBarrierTimes() {
  auto t = tower();
  if (!t) return;
  if (t->addedTimes() >= t->maxAddTimesTimes()) {
    showBox(model::TableSource::text("BuyBarrierTimesTip2"), nullptr, Constants::MsgBox_Yes);
    return;
  }
  auto lord = ctx().models().findModelAs<model::JunZhuModel>("JunZhu");
  // A missing lord model counts as no gold, which leads to the not-enough-gold box for any cost
  // above 0.
  const double gold = lord ? lord->gold() : 0;
  if (t->addTimesCost() > gold) {
    if (auto messages = ctx().controllers().messageController())
      messages->showMsgNotEnoughGold(t->addTimesCost());
    return;
  }
  // The text takes the cost, the purchases still open and the gold in whole units. With a limit of
  // 5 and 2 bought, the second number is 3.
  showBox(
      StringFomart::formatString(model::TableSource::text("BuyBarrierTimesTip"), t->addTimesCost(),
                                 t->maxAddTimesTimes() - t->addedTimes(),
                                 static_cast<int64_t>(gold)),
      [this, before = t->addedTimes()] {
        auto* v = heldView();
        // The purchase shows as the tries bought rising.
        mAddTimes.send(::xp::req::AddBarrierTimes(),
                       CostlyRequest::when<::xp::data::Barrier>([before](const auto& m) {
                         // Other barrier messages may arrive first, so one counts as the answer
                         // only if it carries a higher count. With 2 bought before, a message with
                         // 3 settles the request; one with 2 or without the field does not.
                         return m.has_addedtimes() && m.addedtimes() > before;
                       }),
                       v ? v->mBtn_ZengJiaCiShu.ptr() : nullptr);
      },
      Constants::MsgBox_YesNo);
}

void BarrierController::autoChallenge() {
  auto military = ctx().models().findModelAs<model::MilitaryModel>("Military");
  // Without an active army a run cannot start; the box offers the formation screen instead.
  if (!military || !military->hasAcitveArmyUnit()) {
    showBox(
        model::TableSource::text("NoArmyUnit"),
        [this] {
          if (auto m = ctx().controllers().militaryController()) m->showBuZhenView();
        },
        Constants::MsgBox_YesNo);
    return;
  }
  showBox(
      model::TableSource::text("BarrierAutoChallengeTip"),
      [this] {
        // A run already on goes on: a second start starts no second chain.
        if (mState->autoChallenge) return;
        mState->autoChallenge = true;
        doAutoChallenge();
      },
      Constants::MsgBox_YesNo);
}

void BarrierController::doAutoChallenge() {
  // The step that was waiting is the one running now. The flag is tested next, as the run may have
  // been stopped since it was scheduled.
  mState->autoStep.reset();
  if (!mState->autoChallenge) return;
  auto* v = heldView();
  mAutoStep.send(::xp::req::BarrierAutoChallenge(), v ? v->mBtn_ZiDongTiaoZhan.ptr() : nullptr);
}

void BarrierController::onDataBarrierAutoResult(const ::xp::data::BarrierAutoResult& m) {
  // Settled before the early return below, so a result that finds no screen does not leave the
  // step in flight.
  mAutoStep.settle();
  // The run needs its page on stage, not merely held, so inStage is asked here in place of
  // heldView.
  auto* v = inStage<ZhanYiView>();
  auto t = tower();
  if (!v || !t) {
    // The run ends here; nothing is shown, claimed or scheduled.
    mState->autoChallenge = false;
    return;
  }
  v->setGuanQia(t->index());
  const bool stop = m.stop() != 0;
  v->setBarrierAutoResult(m.index(), m.leftarmy(), m.lossarmy(), m.exp(), stop);
  // An absent index reads 0: only a group's last barrier above the last
  // claimed award is claimed.
  if (m.has_index() && m.index() % 5 == 0 && m.index() > t->awardIndex() &&
      m.index() <= Constants::MaBarrierIndex)
    getBarrierAward(m.index());
  else if (m.index() % 5 == 0)
    trace("barrier: no award to claim for barrier " + std::to_string(m.index()));
  // The run ends when the server says so or when it was stopped while this result was on its way.
  // In both cases a waiting end award is claimed.
  if (stop || !mState->autoChallenge) {
    mState->autoChallenge = false;
    getEndAward();
    return;
  }
  // The next step is scheduled only while the tab with index 1 is selected; with another tab in
  // front the run ends.
  if (v->selectedTitleIndex() == 1)
    mState->autoStep = later(AutoStepSeconds, scope().guard([this] { doAutoChallenge(); }));
  else
    mState->autoChallenge = false;
}

// Tests the award itself, so callers may use it without knowing whether one is waiting.
void BarrierController::getEndAward() {
  auto t = tower();
  if (t && t->endAward() > 0) send(::xp::req::GetBarrierEndAward());
}

void BarrierController::cb_onBarrierItemClick(int position) {
  auto t = tower();
  if (!t) return;
  const auto& list = t->barrierListCollectioin();
  const auto& items = list->items();
  // The position comes from a click and may lie outside the list, for which the result is null.
  const auto* entry =
      utils::checkedElement(items, position, utils::IndexBase::Zero, "the tower's cells");
  if (!entry) return;
  // The cast is not checked at run time, so the tower's list must hold nothing but
  // BarrierCellModel.
  const auto& cell = static_cast<const model::BarrierCellModel&>(**entry);
  if (t->leftTimes() <= 0) {
    if (t->addedTimes() < t->maxAddTimesTimes())
      buyBarrierTimes();
    else
      showBox(model::TableSource::text("BarrierTimesTip"), nullptr, Constants::MsgBox_Yes);
    return;
  }
  // Awards are claimed in order, one group at a time, and only once the player is past the cell.
  // With award 5 claimed and the player at 11, cell 10 qualifies as 10 - 5 = 5; cell 15 would give
  // 10 and has to wait.
  if (cell.isAward && t->index() > cell.index && cell.index - t->awardIndex() == 5) {
    getBarrierAward(cell.index);
    return;
  }
  // Of the remaining cells, only the current target leads to a fight; clicks on the others do
  // nothing.
  if (!cell.currentTarget || cell.isAward) return;
  auto military = ctx().models().findModelAs<model::MilitaryModel>("Military");
  if (!military || !military->hasAcitveArmyUnit()) {
    showBox(
        model::TableSource::text("NoArmyUnit"),
        [this] {
          if (auto m = ctx().controllers().militaryController()) m->showBuZhenView();
        },
        Constants::MsgBox_YesNo);
    return;
  }
  if (auto battle = ctx().controllers().findControllerAs<BattleController>("Battle"))
    battle->showZhanDouXinXiView(Constants::FightType_PVE_BARRIER);
}

}  // namespace quorvel::controller
