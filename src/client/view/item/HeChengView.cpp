#include "client/view/item/HeChengView.h"

#include <cmath>

#include "client/model/ItemModel.h"
#include "client/model/ListCollection.h"
#include "client/model/ListCollectionData.h"
#include "client/view/components/Helper.h"
#include "client/view/item/BaoGuoGeZiRenderer.h"
#include "client/view/item/ItemViewKit.h"
#include "platform/ui/TiledLayout.h"

namespace quorvel::view::item {

HeChengView::HeChengView() : View(Key) {
  // Registered as a function, not a pointer, because the grid's first row may not exist yet or may
  // be replaced later.
  registerMember("mFirstItem", [this] { return firstItem(); });
}

// Does not test the index; callers must keep it from 0 to 2, as setMaterialGem does.
platform::ui::Radio& HeChengView::slot(int index) const {
  const Bound<platform::ui::Radio>* all[] = {&mRadio_BaoShiGeZi1, &mRadio_BaoShiGeZi2,
                                             &mRadio_BaoShiGeZi3};
  return all[index]->get();
}

void HeChengView::initSubControls() {
  auto layout = std::make_shared<platform::ui::TiledLayout>();
  layout->setGap(6);
  mList_HeChengGeZi->setLayout(layout);
  mList_HeChengGeZi->horizontalScrollPolicy = platform::ui::ScrollPolicy::Off;
  mList_HeChengGeZi->setItemRendererFactory(
      [] { return std::make_shared<HeChengBaoShiGeZiRenderer>(); });
  // A gem list given before the controls existed is taken up here.
  if (mGems) mList_HeChengGeZi->setDataProvider(std::make_shared<model::ListCollectionData>(mGems));
  // Starts every slot and the result empty, so that nothing from the layout's own sample contents
  // shows.
  for (int i = 0; i < Slots; ++i) setMaterialGem(i, {}, 0, 0);
  setResultGem({}, 0, 0, {}, 0);
}

void HeChengView::setTexts(std::string emptyGrid, std::string noResult) {
  mEmptyGrid = std::move(emptyGrid);
  mNoResult = std::move(noResult);
}

// Unlike the bag's setBagItems, this has no test for the same list, so each call gives the grid a
// new provider.
void HeChengView::setGemList(std::shared_ptr<model::ListCollection> gems) {
  mGems = std::move(gems);
  silently([&] {
    mList_HeChengGeZi->setDataProvider(mGems ? std::make_shared<model::ListCollectionData>(mGems)
                                             : nullptr);
  });
}

void HeChengView::setGemsNumber(int n) { mlab_ShuLiang->setText(std::to_string(n)); }
void HeChengView::setCost(int cost) { mLab_HeChengXiaoHao1->setText(std::to_string(cost)); }
void HeChengView::setProb(double prob) {
  // prob is a fraction of 1, cut and not rounded: 0.755 becomes 75.5 and shows as "75%".
  mLab_HeChengGaiLv1->setText(std::to_string(static_cast<long long>(std::trunc(prob * 100))) + "%");
}
void HeChengView::setBtnHeChengEnabled(bool enabled) { mBtn_HeCheng->setEnabled(enabled); }

void HeChengView::setMaterialGem(int index, const std::string& itemName, int icon, int quality) {
  // Guards slot(), which would read past its array.
  if (index < 0 || index >= Slots) return;
  auto& radio = slot(index);
  // Slots count from 0 but the layout's names from 1: index 0 fills "Lab_BaoShiName1".
  const std::string n = std::to_string(index + 1);
  auto name = childOf<platform::ui::Label>(radio, "Lab_BaoShiName" + n);
  auto image = childOf<platform::ui::ImageLoader>(radio, "Img_BaoShi" + n);
  auto stars = childOf<platform::ui::Panel>(radio, "Panel_XingXing" + n);
  const bool shown = !itemName.empty();
  name->visible = image->visible = shown;
  name->setText(itemName);
  showItemIcon(*image, shown ? icon : -5);
  // The radio's own label carries the empty-slot text, so it is cleared once a gem's name shows in
  // the slot.
  radio.setLabel(shown ? std::string() : mEmptyGrid);
  components::Helper::setQualityStars(*stars, shown ? quality : 0, "Ico_BaoGuoXing");
}

void HeChengView::setResultGem(const std::string& itemName, int icon, int quality,
                               const std::string& attrName, int attrValue) {
  const bool shown = !itemName.empty();
  // The name label stays visible without a result, since it then carries the mNoResult text; only
  // the picture and the attribute labels hide.
  mLabel_HeChengBaoShi->setText(shown ? itemName : mNoResult);
  mImg_HeChengBaoShi->visible = mLab_HeChengShuXing->visible = mLab_HeChengShuXing1->visible =
      shown;
  showItemIcon(*mImg_HeChengBaoShi, shown ? icon : -5);
  mLab_HeChengShuXing->setText(attrName);
  mLab_HeChengShuXing1->setText(std::to_string(attrValue));
  components::Helper::setQualityStars(*mPanel_XingXing4, shown ? quality : 0, "Ico_BaoGuoXing");
}

void HeChengView::cancelGemListSelect() {
  // Silent, so clearing the selection from code does not report a null gem as if the player had
  // done it.
  silently([&] { mList_HeChengGeZi->setSelectedIndex(-1); });
}

// Every change is passed on, with null when nothing is selected, no list is set or the entry is
// not an item.
void HeChengView::onGrid() {
  const int index = mList_HeChengGeZi->selectedIndex();
  auto gem = mGems && index >= 0 ? std::dynamic_pointer_cast<model::ItemModel>(
                                       mGems->getItemAt(static_cast<size_t>(index)))
                                 : nullptr;
  if (onBaoShiListSelectChanged) onBaoShiListSelectChanged(gem);
}

platform::display::DisplayObjectPtr HeChengView::firstItem() const {
  auto* row = mList_HeChengGeZi->rendererFor(0);
  // shared_from_this shares ownership of the row, so the caller's pointer keeps it alive even if
  // the grid lets it go.
  return row ? std::static_pointer_cast<platform::display::DisplayObject>(row->shared_from_this())
             : nullptr;
}

}  // namespace quorvel::view::item
