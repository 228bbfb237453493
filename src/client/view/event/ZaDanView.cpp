/*
 * Shows the egg event's progress towards three milestones and the time left. Milestones are
 * numbered from 1, and three lookup helpers turn a number into its button, icon or mark, with null
 * for a number out of range. The public methods rest on those helpers and so ignore a wrong number
 * or answer false. The time counter exists only from initSubControls to disposeSubControls.
 */
#include "client/view/event/ZaDanView.h"

#include <algorithm>
#include <string>

#include "client/view/main/Pictures.h"

namespace quorvel::view::event {

ZaDanView::ZaDanView() : View(Key) {}

ZaDanView::~ZaDanView() = default;

// The range is tested before the array is read, so 0 or 4 gives null and never an entry beyond the
// three.
platform::ui::Button* ZaDanView::claim(int index) const {
  const Bound<platform::ui::Button>* all[] = {&mBtn_LingQu1, &mBtn_LingQu2, &mBtn_LingQu3};
  return index >= 1 && index <= Milestones ? all[index - 1]->ptr().get() : nullptr;
}

platform::ui::ImageLoader* ZaDanView::icon(int index) const {
  const Bound<platform::ui::ImageLoader>* all[] = {&mImg_ChongZhiTuBiao1, &mImg_ChongZhiTuBiao2,
                                                   &mImg_ChongZhiTuBiao3};
  return index >= 1 && index <= Milestones ? all[index - 1]->ptr().get() : nullptr;
}

platform::ui::ImageLoader* ZaDanView::gotMark(int index) const {
  const Bound<platform::ui::ImageLoader>* all[] = {&mImg_YiHuod1, &mImg_YiHuod2, &mImg_YiHuod3};
  return index >= 1 && index <= Milestones ? all[index - 1]->ptr().get() : nullptr;
}

void ZaDanView::initSubControls() {
  View::initSubControls();
  mLeft = std::make_unique<components::TimeCounter>();
  mLeft->dayMode = true;
  mLeft->setLabel(mLab_ShiJian.ptr());
  mLeft->setHideAfterCD(true);
  mLeft->setLeftTime(0);
  mIcon_TanHao->visible = false;
  for (int i = 1; i <= Milestones; ++i) {
    // No null test is needed, as the loop stays within 1 to Milestones.
    gotMark(i)->visible = false;
    claim(i)->setEnabled(false);
  }
}

void ZaDanView::disposeSubControls() {
  // The counter holds the time label, so it is disposed before the base class takes the controls
  // down.
  if (mLeft) mLeft->dispose();
  mLeft.reset();
  View::disposeSubControls();
}

void ZaDanView::releaseResource() {
  for (int i = 1; i <= Milestones; ++i) icon(i)->setSource(nullptr);
  View::releaseResource();
}

void ZaDanView::setLeftTime(int64_t ms) {
  if (!mLeft) return;
  mLeft->setLeftTime(ms);
  mLab_ShiJian->visible = ms > 0;
}

void ZaDanView::setRedPoint(int value, int maxValue) {
  // The label gets the number as it is, even above maxValue.
  mLab_HongBaoDianShu->setText(std::to_string(value));
  // A bar of maximum 0 shows empty.
  mPrg_JinDu->setMaximum(std::max(0, maxValue));
  mPrg_JinDu->setValue(value);
}

void ZaDanView::setAccAward(int index, int iconId, bool got) {
  auto* image = icon(index);
  // One test covers the mark as well, because icon and gotMark accept the same range.
  if (!image) return;
  image->setSourceName(main::itemIconName(iconId));
  gotMark(index)->visible = got;
}

void ZaDanView::setBtnLingQuEnabled(int index, bool enabled) {
  if (auto* button = claim(index)) button->setEnabled(enabled);
}

bool ZaDanView::btnLingQuEnabled(int index) const {
  auto* button = claim(index);
  // An unknown milestone reads as disabled, the same answer as for a button that is there but off.
  return button && button->isEnabled();
}

bool ZaDanView::accAwardGotShown(int index) const {
  auto* mark = gotMark(index);
  return mark && mark->visible;
}

}  // namespace quorvel::view::event
