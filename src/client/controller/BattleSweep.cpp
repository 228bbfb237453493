// The sweep of cleared campaign stages: one turn per request, the next two
// seconds after each result, until the turns chosen are done, the server
// stops it, the bag is full, the action points run short or the screen
// closes. One chain at a time: the wait goes with the screen and the session.
#include "client/Constants.h"
#include "client/controller/BattleController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/JunZhuController.h"
#include "client/controller/MessageController.h"
#include "client/model/BattleModel.h"
#include "client/model/ItemModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/TableSource.h"
#include "client/utils/CheckedIndex.h"
#include "client/view/campaign/ZhanYiSaoDangView.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/FrameScheduler.h"
#include "platform/runtime/Trace.h"
#include "xp/req.pb.h"

namespace quorvel::controller {

using platform::runtime::trace;
using utils::Value;
using view::campaign::ZhanYiSaoDangView;

void BattleController::showZhanYiSaoDangView() {
  openView<ZhanYiSaoDangView>({.shown =
                                   [this](ZhanYiSaoDangView&) {
                                     updateZhanYiSaoDangView(false);
                                     updateZhanYiSaoDangView2();
                                   },
                               .built =
                                   [this](ZhanYiSaoDangView& v) {
                                     connect(v.onBtnBuy, [this] {
                                       if (auto junZhu = ctx().controllers().junZhuController())
                                         junZhu->buyActionPoint();
                                     });
                                     connect(v.onBtnSaoDang, [this] { cb_onSaoDongBtnSaoDang(); });
                                   },
                               // The chain ends with its screen: a reopened screen starts idle.
                               .closed = [this](ZhanYiSaoDangView&) { endCleanOut(); }});
}

void BattleController::endCleanOut() {
  mState->nextCleanOut.reset();
  mState->totalCleanOutTimes = mState->cleanOutTimes = mState->cleaningBattle = 0;
  mState->cleaningIndex = -1;
  // A turn still unanswered stays in flight until its result: it was paid
  // for, whether or not its screen is still there.
}

void BattleController::updateZhanYiSaoDangView(bool withResult) {
  auto* v = inStage<ZhanYiSaoDangView>();
  auto junZhu = lord();
  if (!v || !junZhu) return;
  const int points = junZhu->actionPoint();
  v->setActionPoint(points, junZhu->maxActionPoint());
  v->mBtn_Buy->setEnabled(points < junZhu->maxActionPoint());
  if (withResult) return;
  const int n = points / Constants::BattleCleanOutActionPointCost;
  v->setTimesRange(n > 0 ? 1 : 0, n);
  v->setTimes(mState->cleanOutTimes > 0 ? mState->cleanOutTimes : (n > 0 ? 1 : 0));
  v->setBtnSaoDangEnabled(points >= Constants::BattleCleanOutActionPointCost &&
                          mState->cleanOutTimes == 0);
}

void BattleController::updateZhanYiSaoDangView2() {
  auto* v = inStage<ZhanYiSaoDangView>();
  auto b = battles();
  if (!v || !b) return;
  const Value* battle = model::TableSource::record("battle", Value(int64_t{mState->targetBattle}));
  std::vector<ZhanYiSaoDangView::Row> rows;
  if (battle) {
    const auto& chapters = battle->get("chapters").asList();
    const int count = mState->targetBattle < b->battle() ? 8 : b->chapter();
    for (int i = 0; i < count; ++i) {
      // The count is the server's stage: bounded by the battle's stages.
      const Value* id =
          utils::checkedElement(chapters, i, utils::IndexBase::Zero, "the swept battle's stages");
      if (!id) break;
      const Value* chapter = model::TableSource::record("chapter", *id);
      rows.push_back({mState->targetBattle, static_cast<int>(id->asInt()), i,
                      chapter ? chapter->get("name").asText() : std::string()});
    }
  }
  v->setChapters(std::move(rows));
  v->setTurns(0);
  v->setFightInfo(0, 0, false);
  v->setExp(-1);
}

void BattleController::cb_onSaoDongBtnSaoDang() {
  auto* v = inStage<ZhanYiSaoDangView>();
  if (!v) return;
  const auto row = v->selectedItem();
  if (!row) {
    showBox("BattleCleanOutChapterTip", nullptr, Constants::MsgBox_Yes);
    return;
  }
  // A second press while a chain runs starts no second chain.
  if (mState->cleanOutTimes > 0) return;
  const int times = v->times();
  if (times < 0) return;
  mState->cleanOutTimes = times;
  mState->totalCleanOutTimes = times;
  mState->cleaningBattle = row->battle;
  mState->cleaningIndex = row->chapterIndex;
  const bool sent = cleanOutBattle();
  if (auto* open = inStage<ZhanYiSaoDangView>()) open->setBtnSaoDangEnabled(!sent);
}

bool BattleController::cleanOutBattle() {
  auto* v = inStage<ZhanYiSaoDangView>();
  auto items = ctx().models().findModelAs<model::ItemSystemModel>("ItemSystem");
  const bool bagFull = items && items->firstEmtpyPos() < 0;
  auto junZhu = lord();
  // A turn short of action points ends the sweep: nothing would send the rest.
  const bool shortOfPoints =
      !junZhu || junZhu->actionPoint() < Constants::BattleCleanOutActionPointCost;
  if (!v || mState->cleanOutTimes <= 0 || mState->cleaningBattle == 0 ||
      mState->cleaningIndex < 0 || bagFull || shortOfPoints) {
    if (bagFull)
      if (auto messages = ctx().controllers().messageController())
        messages->showSimpleMsg(model::TableSource::text("BattleCleanOutFullBagTip"));
    if (shortOfPoints && mState->cleanOutTimes > 0) trace("sweep: too few action points; it ends");
    endCleanOut();
    if (v) updateZhanYiSaoDangView(false);
    return false;
  }
  ::xp::req::BattleCleanOut request;
  request.set_battle(mState->cleaningBattle);
  request.set_chapter(mState->cleaningIndex + 1);
  request.set_times(1);
  if (!mCleanOut.send(request)) return false;
  trace("report: EVENT_BATTLE");
  --mState->cleanOutTimes;
  return true;
}

void BattleController::onDataBattleCleanOutResult(const ::xp::data::BattleCleanOutResult& m) {
  mCleanOut.settle();
  if (auto* v = inStage<ZhanYiSaoDangView>()) {
    v->setTurns(mState->totalCleanOutTimes - mState->cleanOutTimes);
    v->setFightInfo(m.lossarmy(), m.leftarmy());
    v->setExp(m.has_exp() ? m.exp() : 0);
    // Items and counts are the server's two lists: only the pairs both hold.
    if (m.item_size() != m.itemnum_size())
      trace("sweep: " + std::to_string(m.item_size()) + " items with " +
            std::to_string(m.itemnum_size()) + " counts; the unpaired are left out");
    const int pairs = std::min(m.item_size(), m.itemnum_size());
    for (int i = 0; i < pairs; ++i)
      v->setItem(model::ItemModel::templateName(m.item(i)), m.itemnum(i));
  }
  if (m.has_stop() && m.stop() != 0) {
    mState->cleanOutTimes = 0;
    cleanOutBattle();
    return;
  }
  updateZhanYiSaoDangView(true);
  if (mState->cleanOutTimes <= 0) {
    cleanOutBattle();
    return;
  }
  auto* display = platform::display::DisplayFramework::current();
  if (!display) return;
  mState->nextCleanOut = display->scheduler().delayCall(
      Constants::BattleCleanOutInterval, scope().guard([this] { cleanOutBattle(); }));
}

}  // namespace quorvel::controller
