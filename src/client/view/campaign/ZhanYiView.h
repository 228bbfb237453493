/*
 * Declares the screen's callbacks, the setters that fill it and the controls bound by layout name.
 * A Bound control with a handler leads either straight to a public callback, as the buttons do, or
 * to a private method that first settles the screen's own state, as the radios and lists do. The
 * flags at the end follow the tower page through loading, showing and release, and together decide
 * whether a tap on its tab loads, shows or does nothing.
 */
#pragma once
// The campaign screen with its two tabs: the row of campaign battles with
// the selected battle's texts and the go button to its stages; and the
// barrier tower, a paged row of cells with the current barrier, the enemy,
// the tries left and the reset, buy and automatic buttons. The battle
// controller fills the campaign tab and the barrier controller the tower.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/runtime/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Radio.h"

namespace quorvel::model {
// Forward declarations are enough here, as the header only holds and passes shared pointers to
// these types.
class BattleItemModel;
class ListCollection;
}  // namespace quorvel::model

namespace quorvel::view::campaign {

class ZhanYiView : public View {
 public:
  static constexpr const char* Key = "ZhanYi";
  // Multiplied by the index to get a scroll position, so it has to equal the distance from one
  // cell's start to the next, gap included.
  static constexpr double CellWidth = 236;
  static constexpr double PageDelay = 0.2;
  ZhanYiView();

  // ---- campaign tab
  std::function<void()> onBtnChuzheng;
  // Gets null when the selection is empty or fell on a battle that is not open.
  std::function<void(std::shared_ptr<model::BattleItemModel>)> onBattleListSelectedChange;
  // Passing the collection already held does nothing; null empties the row.
  void setBattleListCollection(std::shared_ptr<model::ListCollection> battles);
  std::shared_ptr<model::BattleItemModel> selectedItem() const;
  // Reports through onBattleListSelectedChange too, so a listener that calls this again from there
  // has to guard against a loop.
  void setSelectedItem(const std::shared_ptr<model::BattleItemModel>& item);
  // 0.2 s later, scrolls to the battle selected now (236 points a cell).
  void pageToCurrentItem();
  void setDesc1(const std::string& text) { mLable_Wenben2->setText(text); }
  void setDesc2(const std::string& text) { mLable_Kaiqitiaojian->setText(text); }

  // ---- tower tab
  std::function<void(std::function<void()>)> onLoadGuoGuanResource;
  // Called from releaseResource, and only if the tower's load step has finished since the last
  // release.
  std::function<void()> onReleaseGuoGuanResource;
  // Gets the cell's place in the list, counted from 0.
  std::function<void(int)> onBarrierItemClick;
  std::function<void()> onBtnChongZhi;
  std::function<void()> onBtnZengJiaCiShu;
  std::function<void()> onBtnZiDongTiaoZhan;
  // The tower's current barrier, for the cells.
  std::function<int()> towerIndex;
  // Enabling only frees the radio; it does not open the tower page.
  void setGuoGuanZhanJiangEnable(bool enable);
  // Tells which tab is chosen, not which page is visible: during a load this is true while
  // towerPageShown() is still false.
  bool isShowGuoGuanZhanJiang() const { return mRadio_GuoGuanZhanJiang->isSelected(); }
  void showGuoGuanZhanJiang();
  int selectedTitleIndex() const { return isShowGuoGuanZhanJiang() ? 1 : 0; }
  // The same collection again is ignored, so the list is not rebuilt; null takes the cells away.
  void setGuoGuanZhanJiangData(std::shared_ptr<model::ListCollection> cells);
  void setDangQianWeiZhi(int v) { mLab_DangQianWeiZhi->setText(std::to_string(v)); }
  void setDiJiang(const std::string& name) { mLab_DiJiang->setText(name); }
  void setBingLi(int v) { mLab_BingLi->setText(std::to_string(v)); }
  // Scrolling the cells and lastPage write this label too, so a value set from outside lasts until
  // the next of these.
  void setGuanQia(int v) { mLab_GuanKaShu->setText(std::to_string(v)); }
  void setProgress(int value, int maxValue);
  void setLeftTimes(int times);
  void nextPage();
  void lastPage();
  // With end true, leftArmy and exp are not shown.
  void setBarrierAutoResult(int index, int leftArmy, int lossArmy, int exp, bool end);
  void clearAutoResult() { mLabel_XinXi->setText(""); }
  bool towerPageShown() const { return mTowerShown; }

  // Both radios share one handler, which reads only the tower's radio, so it does not matter which
  // of the two reports first.
  Bound<platform::ui::Radio> mRadio_ZhanYiTiaoZhan{this, "Radio_ZhanYiTiaoZhan",
                                                   &ZhanYiView::onTabChange};
  Bound<platform::ui::Radio> mRadio_GuoGuanZhanJiang{this, "Radio_GuoGuanZhanJiang",
                                                     &ZhanYiView::onTabChange};
  Bound<platform::ui::Panel> mPanel_Right{this, "Panel_Right", WireButtons};
  Bound<platform::ui::Panel> mPanel_ZhanYi{this, "Panel_ZhanYi", WireButtons};
  Bound<platform::ui::List> mList_Zhangjiemulu{this, "List_Zhangjiemulu",
                                               &ZhanYiView::onBattleSelection};
  Bound<platform::ui::Button> mBtn_Chuzheng{this, "Btn_Chuzheng", &ZhanYiView::onBtnChuzheng};
  Bound<platform::ui::Panel> mPanel_Text{this, "Panel_Text"};
  Bound<platform::ui::Label> mLable_Wenben2{this, "Lable_Wenben2"};
  Bound<platform::ui::Label> mLable_Kaiqitiaojian{this, "Lable_Kaiqitiaojian"};
  Bound<platform::ui::Panel> mPanel_GuoGuanZhanJiang{this, "Panel_GuoGuanZhanJiang", WireButtons};
  // Its selection stands for a tap and is cleared at once, so selectedIndex is no record of the
  // cell last chosen.
  Bound<platform::ui::List> mLis_ShuLie{this, "Lis_ShuLie", &ZhanYiView::onCellSelection};
  Bound<platform::ui::Panel> mPanel_GuoGuan1{this, "Panel_GuoGuan1"};
  Bound<platform::ui::Panel> mPanel_GuoGuan2{this, "Panel_GuoGuan2", WireButtons};
  Bound<platform::ui::Label> mLab_DangQianWeiZhi{this, "Lab_DangQianWeiZhi"};
  Bound<platform::ui::Label> mLab_DiJiang{this, "Lab_DiJiang"};
  Bound<platform::ui::Label> mLab_BingLi{this, "Lab_BingLi"};
  Bound<platform::ui::Label> mLab_GuanKaShu{this, "Lab_GuanKaShu"};
  Bound<platform::ui::ProgressBar> mPrg_JinDu{this, "Prg_JinDu"};
  Bound<platform::ui::Label> mLab_ShengYuShu{this, "Lab_ShengYuShu"};
  Bound<platform::ui::Button> mBtn_ChongZhi{this, "Btn_ChongZhi", &ZhanYiView::onBtnChongZhi};
  Bound<platform::ui::Button> mBtn_ZengJiaCiShu{this, "Btn_ZengJiaCiShu",
                                                &ZhanYiView::onBtnZengJiaCiShu};
  Bound<platform::ui::Button> mBtn_ZiDongTiaoZhan{this, "Btn_ZiDongTiaoZhan",
                                                  &ZhanYiView::onBtnZiDongTiaoZhan};
  Bound<platform::ui::Label> mLabel_XinXi{this, "Label_XinXi"};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void onViewShow() override;
  void releaseResource() override;

 private:
  void onTabChange();
  void onBattleSelection();
  void onCellSelection();
  void showTowerPage(bool tower);

  // The collection behind the list's rows, used to turn the selected index into a battle. It is
  // dropped with the sub-controls so that a rebuilt list accepts the same collection again.
  std::shared_ptr<model::ListCollection> mBattles;
  // True until the tower's load step finishes, and again after releaseResource; while true,
  // choosing the tab calls the loader if one is set.
  bool mFirstShowGuoGuan = true;
  bool mTowerShown = false;
  // Set while the loader runs, so that the second radio's report does not start another load.
  bool mLoadingTower = false;
  // Whether the last cells given were not null; tells first cells from later ones.
  bool mHadTowerData = false;
  // Kept as members so that the two delayed scrolls and the scroll listener can be reset with the
  // controls they use.
  platform::runtime::Subscription mPageTimer, mLastPageTimer, mScroll;
};

}  // namespace quorvel::view::campaign
