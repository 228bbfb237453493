#include "client/view/building/CangKuView.h"

#include "client/view/building/ProductionView.h"

namespace quorvel::view::building {

void CangKuView::setPair(platform::ui::Label& label, platform::ui::ProgressBar& bar, double v) {
  label.setText(numberText(v));
  bar.setValue(v);
}

void CangKuView::setCap(platform::ui::Label& label, platform::ui::ProgressBar& bar, double v) {
  const double value = bar.value();
  label.setText(numberText(v));
  bar.setMaximum(v);
  bar.setValue(value);
}

ChengQiangView::ChengQiangView() : View(Key) { addPreloadResource("minjuchengqiang"); }

void ChengQiangView::setPopulation(double v) {
  mLab_Dangqian->setText(numberText(v));
  mPrg_Renkou->setValue(v);
}
void ChengQiangView::setMaxPopulation(double v) {
  const double value = mPrg_Renkou->value();
  mLab_Shangxian->setText(numberText(v));
  mPrg_Renkou->setMaximum(v);
  mPrg_Renkou->setValue(value);
}
void ChengQiangView::setSpeed(double perHour) { mLab_Huifu->setText(numberText(perHour)); }
void ChengQiangView::setNextLevelMaxPopulation(double v) {
  mLab_Xiajirenkou->setText(numberText(v));
}
void ChengQiangView::setNextLevelSpeed(double perHour) {
  mLab_Xiajihuifu->setText(numberText(perHour));
}

}  // namespace quorvel::view::building
