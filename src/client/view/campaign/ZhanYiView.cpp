/*
 * Runs two pages behind a pair of radio buttons: a row of battles and a paged row of tower cells.
 * Data comes in through the setters and choices go out through the callbacks, with null for no
 * battle. The tower page is shown only after onLoadGuoGuanResource, when set, has called back;
 * that load is asked for again after releaseResource. Each build and each showing start on the
 * battle page. Lists and radios are mostly changed inside silently, with the follow-up step then
 * called by hand.
 */
#include "client/view/campaign/ZhanYiView.h"

#include "client/Constants.h"
#include "client/model/BattleModel.h"
#include "client/model/ListCollection.h"
#include "client/model/ListCollectionData.h"
#include "client/model/TableSource.h"
#include "client/utils/StringFomart.h"
#include "client/view/PaidMark.h"
#include "client/view/campaign/GuoGuanZhanJiangItem.h"
#include "client/view/campaign/ZhanYiZhanJieItem.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/FrameScheduler.h"
#include "platform/ui/LinearLayout.h"

namespace quorvel::view::campaign {

namespace {
// With no current display fn is dropped and the subscription is empty. Callers keep the result in
// a member so that disposeSubControls can reset it.
platform::runtime::Subscription later(double seconds, std::function<void()> fn) {
  auto* display = platform::display::DisplayFramework::current();
  if (!display) return {};
  return display->scheduler().delayCall(seconds, std::move(fn));
}
}  // namespace

ZhanYiView::ZhanYiView() : View(Key) {
  mLayer = Constants::LayerUI2;
  addPreloadResource("zhandou");
  addPreloadResource("battleUiHead");
}

void ZhanYiView::initSubControls() {
  // A bought try costs gold: nothing presses it on the player's behalf.
  markPaid(*mBtn_ZengJiaCiShu);
  // The battle cell is written in this layout for the rows; the screen does not show it.
  if (auto part = control()->getChildByName(ZhanYiZhanJieItem::PartName))
    part->removeFromParent(true);
  auto row = std::make_shared<platform::ui::LinearLayout>(
      platform::ui::LinearLayout::Direction::Horizontal);
  row->gap = 5;
  mList_Zhangjiemulu->setLayout(row);
  mList_Zhangjiemulu->verticalScrollPolicy = platform::ui::ScrollPolicy::Off;
  mList_Zhangjiemulu->setItemRendererFactory(
      [] { return std::make_shared<ZhanYiZhanJieItemRenderer>(); });
  auto cells = std::make_shared<platform::ui::LinearLayout>(
      platform::ui::LinearLayout::Direction::Horizontal);
  cells->gap = -6;
  mLis_ShuLie->setLayout(cells);
  mLis_ShuLie->verticalScrollPolicy = platform::ui::ScrollPolicy::Off;
  mLis_ShuLie->snapToPages = true;
  // towerIndex is asked at each call, not when the row is made, so it may be set later; until then
  // the rows get 0.
  mLis_ShuLie->setItemRendererFactory([this] {
    // The rows go with the tree; the screen outlives it.
    return std::make_shared<GuoGuanZhanJiangItemRenderer>(
        [this] { return towerIndex ? towerIndex() : 0; });
  });
  mScroll = mLis_ShuLie->addEventListener(platform::ui::EVENT_SCROLL,
                                          whileBuilt([this](platform::display::Event&) {
                                            // Pages count from 0 at five cells a page, and the
                                            // label takes the number of the first cell: page 0
                                            // gives 1, page 2 gives 11.
                                            setGuanQia(mLis_ShuLie->horizontalPageIndex() * 5 + 1);
                                          }));
  // Nothing is chosen yet; onBattleSelection turns the button on once an open battle is.
  mBtn_Chuzheng->setEnabled(false);
  silently([&] {
    mRadio_ZhanYiTiaoZhan->setSelected(true);
    mRadio_GuoGuanZhanJiang->setSelected(false);
  });
  showTowerPage(false);
  clearAutoResult();
}

void ZhanYiView::disposeSubControls() {
  // If a load is still under way at closing and its callback does not run, a flag left set would
  // make onTabChange return early at the next opening.
  mLoadingTower = false;
  // The next opening's list is a new control: it takes the rows again.
  mBattles = nullptr;
  mPageTimer.reset();
  mLastPageTimer.reset();
  mScroll.reset();
}

void ZhanYiView::onViewShow() {
  // The collection can be the same one as before, which setBattleListCollection ignores, so the
  // rows are refreshed here.
  if (mBattles) mList_Zhangjiemulu->refresh();
  silently([&] {
    mRadio_ZhanYiTiaoZhan->setSelected(true);
    mRadio_GuoGuanZhanJiang->setSelected(false);
  });
  showTowerPage(false);
}

void ZhanYiView::releaseResource() {
  // mFirstShowGuoGuan is false only after the tower's load step has finished, so the release is
  // called only when there was one.
  if (!mFirstShowGuoGuan && onReleaseGuoGuanResource) onReleaseGuoGuanResource();
  mFirstShowGuoGuan = true;
  // The next cells count as the first again and bring the list to its last page.
  mHadTowerData = false;
  silently([&] { mLis_ShuLie->setDataProvider(nullptr); });
  View::releaseResource();
}

// ---- campaign tab ----------------------------------------------------------

void ZhanYiView::setBattleListCollection(std::shared_ptr<model::ListCollection> battles) {
  if (battles == mBattles) return;
  mBattles = std::move(battles);
  silently([&] {
    mList_Zhangjiemulu->setDataProvider(
        mBattles ? std::make_shared<model::ListCollectionData>(mBattles) : nullptr);
  });
}

std::shared_ptr<model::BattleItemModel> ZhanYiView::selectedItem() const {
  const int index = mList_Zhangjiemulu->selectedIndex();
  // No selection, no collection or an index past its end gives null, and so does an entry that is
  // not a BattleItemModel.
  if (!mBattles || index < 0 || static_cast<size_t>(index) >= mBattles->length()) return nullptr;
  return std::dynamic_pointer_cast<model::BattleItemModel>(
      mBattles->items()[static_cast<size_t>(index)]);
}

void ZhanYiView::setSelectedItem(const std::shared_ptr<model::BattleItemModel>& item) {
  const int index = item && mBattles ? mBattles->getItemIndex(item) : -1;
  // A null or inactive battle clears the selection instead of choosing it.
  mList_Zhangjiemulu->setSelectedIndex(item && item->active() ? index : -1);
  // Called by hand so that the button and the listener are brought up to date even if the index
  // stayed the same.
  onBattleSelection();
}

void ZhanYiView::onBattleSelection() {
  // A battle not open yet cannot be chosen.
  auto item = selectedItem();
  if (item && !item->active()) {
    silently([&] { mList_Zhangjiemulu->setSelectedIndex(-1); });
    item = nullptr;
  }
  mBtn_Chuzheng->setEnabled(item != nullptr);
  // Also called with null, which tells the listener that no battle is chosen.
  if (onBattleListSelectedChange) onBattleListSelectedChange(item);
}

void ZhanYiView::pageToCurrentItem() {
  const int index = mList_Zhangjiemulu->selectedIndex();
  // The index is taken before the wait, so a selection made meanwhile does not change the target.
  // Index 3 scrolls to 3 * 236 = 708.
  mPageTimer = later(PageDelay, whileBuilt([this, index] {
                       mList_Zhangjiemulu->setHorizontalScrollPosition(index * CellWidth);
                     }));
}

// ---- tower tab -------------------------------------------------------------

void ZhanYiView::setGuoGuanZhanJiangEnable(bool enable) {
  mRadio_GuoGuanZhanJiang->setEnabled(enable);
  // Disabling the tab also takes the player off the tower page, which could otherwise stay open
  // behind a disabled radio.
  if (!enable) {
    silently([&] {
      mRadio_ZhanYiTiaoZhan->setSelected(true);
      mRadio_GuoGuanZhanJiang->setSelected(false);
    });
    showTowerPage(false);
  }
}

void ZhanYiView::showGuoGuanZhanJiang() {
  silently([&] {
    mRadio_GuoGuanZhanJiang->setSelected(true);
    mRadio_ZhanYiTiaoZhan->setSelected(false);
  });
  // The radios were set silently, so the load and the page change are started here.
  onTabChange();
}

void ZhanYiView::onTabChange() {
  if (!isShowGuoGuanZhanJiang()) {
    showTowerPage(false);
    return;
  }
  // Both radios report one tap: the tower is loaded once.
  if (mTowerShown || mLoadingTower) return;
  auto shown = whileBuilt([this] {
    mLoadingTower = false;
    mFirstShowGuoGuan = false;
    // The player may have gone back to the battles during the load. It then counts as done, but
    // the page stays hidden until the tab is chosen again.
    if (isShowGuoGuanZhanJiang()) showTowerPage(true);
  });
  if (mFirstShowGuoGuan && onLoadGuoGuanResource) {
    // Set before the call: a loader that calls back at once clears the flag inside it, and setting
    // it afterwards would leave it on.
    mLoadingTower = true;
    onLoadGuoGuanResource(std::move(shown));
  } else {
    shown();
  }
}

void ZhanYiView::showTowerPage(bool tower) {
  mTowerShown = tower;
  mPanel_ZhanYi->visible = !tower;
  mPanel_GuoGuanZhanJiang->visible = tower;
}

void ZhanYiView::setGuoGuanZhanJiangData(std::shared_ptr<model::ListCollection> cells) {
  // The same cells again keep the list as it is.
  if (auto* held = dynamic_cast<model::ListCollectionData*>(mLis_ShuLie->dataProvider().get());
      held && cells && held->collection() == cells)
    return;
  // Only cells that follow none, after a null or a release, start the jump to the last page; a
  // later exchange of cells does not.
  const bool first = !mHadTowerData;
  mHadTowerData = cells != nullptr;
  silently([&] {
    mLis_ShuLie->setDataProvider(cells ? std::make_shared<model::ListCollectionData>(cells)
                                       : nullptr);
  });
  if (first && cells) mLastPageTimer = later(0.01, whileBuilt([this] { lastPage(); }));
}

void ZhanYiView::setProgress(int value, int maxValue) {
  mPrg_JinDu->setMaximum(maxValue);
  mPrg_JinDu->setValue(value);
}

void ZhanYiView::setLeftTimes(int times) {
  mLab_ShengYuShu->setText(std::to_string(times));
  // Buying is open only at exactly 0 tries and the automatic run only above 0, so the two buttons
  // are never enabled together.
  mBtn_ZengJiaCiShu->setEnabled(times == 0);
  mBtn_ZiDongTiaoZhan->setEnabled(times > 0);
}

void ZhanYiView::nextPage() {
  if (!isOpen()) return;
  mLis_ShuLie->scrollToPageIndex(mLis_ShuLie->horizontalPageIndex() + 1, 0, 1);
}

void ZhanYiView::lastPage() {
  if (!isOpen()) return;
  // Page indexes count from 0: three pages lead to page 2. An empty list has no last page, so the
  // index is held at 0.
  mLis_ShuLie->scrollToPageIndex(std::max(mLis_ShuLie->horizontalPageCount() - 1, 0), 0);
  setGuanQia(mLis_ShuLie->horizontalPageIndex() * 5 + 1);
}

void ZhanYiView::setBarrierAutoResult(int index, int leftArmy, int lossArmy, int exp, bool end) {
  using utils::StringFomart;
  mLabel_XinXi->setText(
      end ? StringFomart::formatString(model::TableSource::text("BarrierAutoResult2"), index,
                                       lossArmy)
          : StringFomart::formatString(model::TableSource::text("BarrierAutoResult1"), index,
                                       lossArmy, leftArmy, exp));
}

void ZhanYiView::onCellSelection() {
  const int index = mLis_ShuLie->selectedIndex();
  if (index < 0) return;
  // The list serves as a row of buttons: the selection is cleared before the callback so that the
  // same cell can be tapped again. Should clearing it report back, the index of -1 ends that call
  // above.
  silently([&] { mLis_ShuLie->setSelectedIndex(-1); });
  if (onBarrierItemClick) onBarrierItemClick(index);
}

}  // namespace quorvel::view::campaign
