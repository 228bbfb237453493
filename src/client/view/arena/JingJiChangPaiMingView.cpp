/*
 * Shows a ranking list with one rank and power beside it. initSubControls takes the sample row out
 * of the main panel, gives the list a factory for its rows and attaches the collection held in
 * mList; setTop10List swaps that collection later.
 */
#include "client/view/arena/JingJiChangPaiMingView.h"

#include "client/Constants.h"
#include "client/model/ListCollection.h"
#include "client/model/ListCollectionData.h"
#include "client/view/arena/JingJiChangPaiMingItem.h"
#include "client/view/arena/JingJiChangPaiMingRenderer.h"

namespace quorvel::view::arena {

JingJiChangPaiMingView::JingJiChangPaiMingView() : View(Key) {
  mLayer = Constants::LayerUI2;
  setModal(true);
}

void JingJiChangPaiMingView::initSubControls() {
  // The row's part is written in this layout for the rows; the screen does not show it.
  if (auto part = mPanel_Main->getChildByName(JingJiChangPaiMingItem::PartName))
    part->removeFromParent(true);
  mList_PaiMing->setItemRendererFactory(
      [] { return std::make_shared<JingJiChangPaiMingRenderer>(); });
  // mList is kept apart from the controls, so a rebuilt screen gets its rows back without another
  // setTop10List.
  if (mList) mList_PaiMing->setDataProvider(std::make_shared<model::ListCollectionData>(mList));
}

void JingJiChangPaiMingView::setTop10List(std::shared_ptr<model::ListCollection> list) {
  // The same collection given again keeps its data provider; a null one sets a null provider.
  if (list == mList) return;
  mList = std::move(list);
  silently([&] {
    mList_PaiMing->setDataProvider(mList ? std::make_shared<model::ListCollectionData>(mList)
                                         : nullptr);
  });
}

void JingJiChangPaiMingView::setRank(int rank) {
  mLab_PaiMing1->setText("No." + std::to_string(rank));
}
void JingJiChangPaiMingView::setPower(int power) { mLab_ZhanLi1->setText(std::to_string(power)); }

}  // namespace quorvel::view::arena
