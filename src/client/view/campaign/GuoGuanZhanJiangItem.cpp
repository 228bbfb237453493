/*
 * Builds one tower cell from a part of a layout and fills it from a row's record. The renderer
 * owns the cell: onDataSet reads the record, works out whether the cell counts as locked and calls
 * the setters. The two stamps are made in code and not taken from the layout; a stamp counts as
 * shown while it has a parent, so adding and removing it is the whole of its state.
 */
#include "client/view/campaign/GuoGuanZhanJiangItem.h"

#include "client/model/BarrierModel.h"
#include "client/model/ListCollection.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "client/view/campaign/StarRow.h"
#include "client/view/components/HeldTextures.h"
#include "client/view/components/Helper.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::campaign {

// The table is built once and shared by all cells, as it holds member pointers and not controls;
// its names must match those in the layout part.
const ViewBindingsOf<GuoGuanZhanJiangItem>& GuoGuanZhanJiangItem::bindings() {
  using I = GuoGuanZhanJiangItem;
  static const ViewBindingsOf<I> table{
      {"Panel_GeZi", &I::mPanel_GeZi},
      {"Ima_TouXiang", &I::mIma_TouXiang},
      {"Lab_WuJiangmMing", &I::mLab_WuJiangmMing},
      {"Img_JianTou", &I::mImg_JianTou},
      {"Panel_Star", &I::mPanel_Star},
      {"Img_Select", &I::mImg_Select},
  };
  return table;
}

namespace {
std::shared_ptr<platform::ui::ImageLoader> stamp(const char* texture, double w, double h) {
  auto image = std::make_shared<platform::ui::ImageLoader>();
  image->setSize(w, h);
  image->setSourceName(texture);
  image->x = 4;
  image->y = 4;
  image->touchable = false;
  return image;
}
}  // namespace

GuoGuanZhanJiangItem::GuoGuanZhanJiangItem() {
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  if (!mRoot) platform::runtime::trace(std::string("tower cell: no layout ") + LayoutName);
  // An empty sprite keeps the renderer working without a layout; the bound members may then stay
  // null, hence the checks in the setters.
  if (!mRoot) mRoot = std::make_shared<platform::display::Sprite>();
  mRoot->visible = true;
  bindings().bind(*this, *mRoot, PartName);
  mRoot->touchable = false;
  // One box for both: the obtained stamp, put over the slain one, hides it whole.
  mSlain = stamp("Icon_Zhan", StampWidth, StampHeight);
  mAwarded = stamp("Icon_YiHuoDe", StampWidth, StampHeight);
  setCurrentTarget(false);
}

void GuoGuanZhanJiangItem::setItemName(const std::string& name, bool isAward) {
  if (!mLab_WuJiangmMing) return;
  mLab_WuJiangmMing->setText(name);
  if (auto f =
          platform::display::TextFormatRegistry::shared().find(isAward ? "居中蓝-24" : "居中黄-24"))
    mLab_WuJiangmMing->setFormat(*f);
}

void GuoGuanZhanJiangItem::setIcon(int icon, bool isAward) {
  if (!mIma_TouXiang) return;
  mIma_TouXiang->setSourceName(isAward ? components::HeldTextures::itemIcon112(icon)
                                       : components::HeldTextures::smallHead(icon));
}

// More than five counts as five for the centring. With stars 20 wide and 20 apart, quality 3 makes
// a row of 60 within 100, so the first star moves to x = 20.
void GuoGuanZhanJiangItem::setQuality(int quality) {
  if (mPanel_Star) setCentredStars(*mPanel_Star, quality);
}

void GuoGuanZhanJiangItem::setArrowVisible(bool visible) {
  if (mImg_JianTou) mImg_JianTou->visible = visible;
}

void GuoGuanZhanJiangItem::setLock(bool lock) {
  // Taken off in both cases, because a reused cell may still carry the stamp of its previous
  // record.
  mAwarded->removeFromParent();
  if (lock)
    mSlain->removeFromParent();
  else if (mPanel_GeZi)
    mPanel_GeZi->addChild(mSlain);
}

void GuoGuanZhanJiangItem::showAwarded() {
  if (mPanel_GeZi) mPanel_GeZi->addChild(mAwarded);
}

void GuoGuanZhanJiangItem::setCurrentTarget(bool current) {
  mCurrent = current;
  if (mImg_Select) mImg_Select->visible = current;
}

bool GuoGuanZhanJiangItem::slainShown() const { return mSlain->parent() != nullptr; }
bool GuoGuanZhanJiangItem::awardedShown() const { return mAwarded->parent() != nullptr; }

GuoGuanZhanJiangItemRenderer::GuoGuanZhanJiangItemRenderer(std::function<int()> towerIndex)
    : mTowerIndex(std::move(towerIndex)) {
  addChild(mItem.displayObject());
}

void GuoGuanZhanJiangItemRenderer::onDataSet() {
  const auto* entry = dataAs<model::ListCollection::Item>();
  auto cell = entry ? std::dynamic_pointer_cast<model::BarrierCellModel>(*entry) : nullptr;
  if (!cell) return;
  // The tower's current barrier counts as locked: with mTowerIndex giving 5, the cell of index 5
  // gets no slain stamp even if its own lock is false.
  const bool lock = cell->lock || (mTowerIndex && mTowerIndex() == cell->index);
  mItem.setItemName(cell->cellName, cell->isAward);
  mItem.setIcon(cell->icon, cell->isAward);
  mItem.setQuality(cell->quality);
  mItem.setLock(lock);
  mItem.setArrowVisible(!cell->isAward);
  mItem.setCurrentTarget(cell->currentTarget);
  // Comes after setLock, which would take the stamp off again.
  if (cell->isAward && !lock) mItem.showAwarded();
}

}  // namespace quorvel::view::campaign
