/*
 * Shows held amounts against their caps for the warehouse and for ChengQiangView. Each amount is
 * remembered beside its bar, because the bar alone would lose whatever exceeds its current
 * maximum.
 */
#include "client/view/building/CangKuView.h"

#include "client/view/building/ProductionView.h"

namespace quorvel::view::building {

void CangKuView::setPair(platform::ui::Label& label, platform::ui::ProgressBar& bar, double& held,
                         double v) {
  // Stored unclamped, before the bar can cut it.
  held = v;
  label.setText(numberText(v));
  bar.setValue(v);
}

void CangKuView::setCap(platform::ui::Label& label, platform::ui::ProgressBar& bar, double held,
                        double v) {
  label.setText(numberText(v));
  bar.setMaximum(v);
  // Setting the value again restores what an earlier, smaller maximum cut off.
  bar.setValue(held);
}

ChengQiangView::ChengQiangView() : View(Key) { addPreloadResource("minjuchengqiang"); }

void ChengQiangView::setPopulation(double v) {
  mPopulation = v;
  mLab_Dangqian->setText(numberText(v));
  mPrg_Renkou->setValue(v);
}
void ChengQiangView::setMaxPopulation(double v) {
  mLab_Shangxian->setText(numberText(v));
  mPrg_Renkou->setMaximum(v);
  // The remembered population is applied again, since the bar may have clamped it under the old
  // maximum.
  mPrg_Renkou->setValue(mPopulation);
}
void ChengQiangView::setSpeed(double perHour) { mLab_Huifu->setText(numberText(perHour)); }
void ChengQiangView::setNextLevelMaxPopulation(double v) {
  mLab_Xiajirenkou->setText(numberText(v));
}
void ChengQiangView::setNextLevelSpeed(double perHour) {
  mLab_Xiajihuifu->setText(numberText(perHour));
}

}  // namespace quorvel::view::building
