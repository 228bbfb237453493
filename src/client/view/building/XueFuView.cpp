/*
 * Shows the sciences of one chosen tab in a fixed set of rows and passes each row's button taps on
 * with its science. The radios are the record of the chosen tab: showChosenTab reads them, listens
 * to that tab's collection and calls fillRows, which hands each row its science and the reader.
 * The collections are kept when the controls go, so a rebuilt screen can fill new rows from them
 * until clearScienceLists drops them.
 */
#include "client/view/building/XueFuView.h"

#include "client/model/ListCollection.h"
#include "client/model/ScienceModel.h"

namespace quorvel::view::building {

XueFuView::XueFuView() : View(Key) {
  // The beginner's guide points at the first row's research button.
  registerMember("mBtn_Yanjiu", [this]() -> platform::display::DisplayObjectPtr {
    auto* button = getBtnYanjiu(0);
    return button ? button->shared_from_this() : nullptr;
  });
}

XueFuView::~XueFuView() = default;

void XueFuView::initSubControls() {
  for (size_t i = 0; i < mRows.size(); ++i) {
    // Panels count from 1, so row 0 takes "Panel_Kejiliebiao1"; a missing control or one of
    // another type gives a null panel.
    auto panel = std::dynamic_pointer_cast<platform::display::Container>(
        mList_Keji->getChildByName("Panel_Kejiliebiao" + std::to_string(i + 1)));
    mRows[i] = std::make_unique<KeJiRow>(panel);
    KeJiRow* row = mRows[i].get();
    row->onBtnYanjiu = [this, row] {
      // The copy in fn keeps the callback alive during the call even if it replaces
      // onItemBtnYanjiu.
      if (auto fn = onItemBtnYanjiu; fn && row->science()) fn(row->science());
    };
    row->onBtnJiasu = [this, row] {
      if (auto fn = onItemBtnJiasu; fn && row->science()) fn(row->science());
    };
  }
}

void XueFuView::disposeSubControls() {
  // Unsubscribed first, so no change of the list reaches fillRows while the rows are going.
  mListChange.clear();
  for (auto& row : mRows)
    if (row) row->stop();
  for (auto& row : mRows) row.reset();
}

void XueFuView::onViewShow() { selectTab(1); }

void XueFuView::onViewHide() {
  for (auto& row : mRows)
    if (row) row->stop();
}

int XueFuView::selectedTab() const {
  if (mRadio_Jianzhu->isSelected()) return 1;
  if (mRadio_DaoBing->isSelected()) return 2;
  if (mRadio_QiangBing->isSelected()) return 3;
  if (mRadio_GongBing->isSelected()) return 4;
  return 0;
}

void XueFuView::selectTab(int tab) {
  // Silent, because a radio's own change runs showChosenTab; it runs once below, when all four are
  // set.
  silently([&] {
    mRadio_Jianzhu->setSelected(tab == 1);
    mRadio_DaoBing->setSelected(tab == 2);
    mRadio_QiangBing->setSelected(tab == 3);
    mRadio_GongBing->setSelected(tab == 4);
  });
  showChosenTab();
}

void XueFuView::setScienceList(int tab, std::shared_ptr<model::ListCollection> list) {
  if (tab < 1 || tab > Tabs) return;
  mLists[static_cast<size_t>(tab - 1)] = std::move(list);
  showChosenTab();
}

const std::shared_ptr<model::ListCollection>& XueFuView::scienceList(int tab) const {
  static const std::shared_ptr<model::ListCollection> none;
  if (tab < 1 || tab > Tabs) return none;
  return mLists[static_cast<size_t>(tab - 1)];
}

void XueFuView::clearScienceLists() {
  mListChange.clear();
  for (auto& list : mLists) list.reset();
}

void XueFuView::showChosenTab() {
  const int tab = selectedTab();
  if (tab == 0) return;
  const auto& list = mLists[static_cast<size_t>(tab - 1)];
  if (!list) return;
  // A row's own update and a redraw of all signal no "change" of the list.
  mListChange.clear();
  for (const char* type : {model::ListCollection::CHANGE, model::ListCollection::UPDATE_ITEM,
                           model::ListCollection::UPDATE_ALL})
    mListChange += list->addEventListener(type, [this](platform::display::Event&) { fillRows(); });
  fillRows();
}

void XueFuView::redraw() { fillRows(); }

void XueFuView::fillRows() {
  const int tab = selectedTab();
  // Tab 0 has no slot and gives a null list, so each row is then shown without a science.
  const auto& list = tab ? mLists[static_cast<size_t>(tab - 1)] : nullptr;
  for (size_t i = 0; i < mRows.size(); ++i) {
    if (!mRows[i]) continue;
    std::shared_ptr<model::ScienceModel> science;
    if (list) science = std::dynamic_pointer_cast<model::ScienceModel>(list->getItemAt(i));
    mRows[i]->show(science, reader);
  }
}

// Gives null for an index out of range, a row not built or a row without a science.
platform::ui::Button* XueFuView::getBtnYanjiu(int index) {
  if (index < 0 || index >= static_cast<int>(mRows.size()) || !mRows[static_cast<size_t>(index)])
    return nullptr;
  if (!mRows[static_cast<size_t>(index)]->science()) return nullptr;
  return &mRows[static_cast<size_t>(index)]->btnYanjiu();
}

}  // namespace quorvel::view::building
