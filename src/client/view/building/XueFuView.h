#pragma once
// The school: the fifteen sciences in four tabs, a row each with its name,
// description, value, level, a time bar with a countdown and a research or
// speed-up button; and the school's upgrade. A tab holds at most four
// sciences, so the screen keeps four rows and fills them from the chosen
// tab's collection; each row's countdown ends when the row is filled again,
// when the screen closes and when its controls go.
#include <array>
#include <functional>
#include <memory>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/building/KeJiRow.h"
#include "platform/runtime/Scope.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Radio.h"

namespace quorvel::model {
class ListCollection;
class ScienceModel;
}  // namespace quorvel::model

namespace quorvel::view::building {

class XueFuView : public View {
 public:
  static constexpr const char* Key = "XueFu";
  static constexpr int Tabs = 4;
  XueFuView();
  ~XueFuView() override;

  using ScienceCallback = std::function<void(const std::shared_ptr<model::ScienceModel>&)>;
  std::function<void()> onBtnShengJi;
  ScienceCallback onItemBtnYanjiu, onItemBtnJiasu;
  // How a row reads its science (description, time left); set by the controller.
  KeJiRow::Reader reader;

  // The tab's collection (1 to 4); setting one shows the chosen tab again.
  void setScienceList(int tab, std::shared_ptr<model::ListCollection> list);
  const std::shared_ptr<model::ListCollection>& scienceList(int tab) const;
  // Lets go of every collection (their models are gone after a restart).
  void clearScienceLists();
  // The chosen tab, 1 to 4 (0 before the controls are built).
  int selectedTab() const;
  void selectTab(int tab);
  // Draws every row again from its science.
  void redraw();

  // The guide's target: the research button of the row, or null.
  platform::ui::Button* getBtnYanjiu(int index);
  const KeJiRow& row(int index) const { return *mRows[static_cast<size_t>(index)]; }

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::Button> mBtn_Shengji{this, "Btn_Shengji", &XueFuView::onBtnShengJi};
  Bound<platform::ui::Radio> mRadio_Jianzhu{this, "Radio_Jianzhu", &XueFuView::showChosenTab};
  Bound<platform::ui::Radio> mRadio_DaoBing{this, "Radio_DaoBing", &XueFuView::showChosenTab};
  Bound<platform::ui::Radio> mRadio_QiangBing{this, "Radio_QiangBing", &XueFuView::showChosenTab};
  Bound<platform::ui::Radio> mRadio_GongBing{this, "Radio_GongBing", &XueFuView::showChosenTab};
  Bound<platform::ui::Panel> mList_Keji{this, "List_Keji"};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void onViewShow() override;
  void onViewHide() override;

 private:
  void showChosenTab();
  void fillRows();

  std::array<std::shared_ptr<model::ListCollection>, Tabs> mLists;
  std::array<std::unique_ptr<KeJiRow>, 4> mRows;
  platform::runtime::Scope mListChange;
};

}  // namespace quorvel::view::building
