/*
 * Shows the state of four gift tiers and the progress bar. The tier index, 0 to 3, picks the
 * matching control from small tables of bound members, so the order in those tables must follow
 * the tier numbers. The controls are used directly, so they must be bound before setGift or
 * setProgress is called.
 */
#include "client/view/shop/ChongZhiView.h"

#include "client/view/main/Pictures.h"

namespace quorvel::view::shop {

namespace {
// Each tier shows the icon of its place, not its gift's.
constexpr int TierIcons[] = {3036, 3011, 3003, 3040};
}  // namespace

ChongZhiView::ChongZhiView() : View(Key) {}

std::shared_ptr<platform::ui::Button> ChongZhiView::claimButton(int index) const {
  const Bound<platform::ui::Button>* all[] = {&mBtn_LingQu1, &mBtn_LingQu2, &mBtn_LingQu3,
                                              &mBtn_LingQu4};
  return index >= 0 && index < Tiers ? all[index]->ptr() : nullptr;
}

void ChongZhiView::setGift(int index, bool active, bool delivered) {
  if (index < 0 || index >= Tiers) return;
  const Bound<platform::ui::ImageLoader>* icons[] = {&mImg_ChongZhiTuBiao1, &mImg_ChongZhiTuBiao2,
                                                     &mImg_ChongZhiTuBiao3, &mImg_ChongZhiTuBiao4};
  const Bound<platform::ui::ImageLoader>* marks[] = {&mImg_YiHuoDe1, &mImg_YiHuoDe2, &mImg_YiHuoDe3,
                                                     &mImg_YiHuoDe4};
  const Bound<platform::ui::Button>* views[] = {&mBtn_ChaKan1, &mBtn_ChaKan2, &mBtn_ChaKan3,
                                                &mBtn_ChaKan4};
  (*icons[index])->setSourceName(main::itemIconName(TierIcons[index]));
  (*marks[index])->visible = delivered;
  // With active true and delivered false both buttons work. With active false the claim is off but
  // the contents can still be viewed; once delivered, both are off and the mark shows.
  claimButton(index)->setEnabled(active && !delivered);
  (*views[index])->setEnabled(!delivered);
}

void ChongZhiView::setProgress(double value, double maxValue) {
  // The maximum goes in before the value, so the value is set against the new range.
  mPrg_JinDu->setMaximum(maxValue);
  mPrg_JinDu->setValue(value);
}

}  // namespace quorvel::view::shop
