/*
 * Puts production figures on the labels and the stock bar. setStock and setCapacity each keep
 * their number in the view, because the bar and the stock's colour depend on both; the speed
 * setters write to their labels and keep nothing.
 */
#include "client/view/building/ProductionView.h"

#include <cmath>
#include <cstdio>

#include "platform/display/text/TextFormatRegistry.h"

namespace quorvel::view::building {

// Drops the fraction towards zero, so 1234.9 gives "1234"; infinity and NaN give "0".
std::string numberText(double value) {
  if (!std::isfinite(value)) return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", std::trunc(value));
  return text;
}

ProductionView::ProductionView(const char* key, bool colourStock, const char* texture)
    : View(key), mColourStock(colourStock) {
  if (texture) addPreloadResource(texture);
}

void ProductionView::setStock(double value) {
  mStock = value;
  mLab_Dangqian->setText(numberText(value));
  mPrg_Kucun->setValue(value);
  colourStock();
}

void ProductionView::setCapacity(double value) {
  mCapacity = value;
  mLab_Kucun->setText(numberText(value));
  mPrg_Kucun->setMaximum(value);
  // The stock is set again after the new maximum, so the bar ends on the current pair.
  mPrg_Kucun->setValue(mStock);
  colourStock();
}

void ProductionView::colourStock() {
  if (!mColourStock) return;
  // A stock equal to the cap stays blue.
  const char* format = mStock > mCapacity ? "居右数字红-24" : "居右数字蓝-24";
  if (auto f = platform::display::TextFormatRegistry::shared().find(format))
    mLab_Dangqian->setFormat(*f);
}

void ProductionView::setSpeed(double perHour) { mLab_Chanliang->setText(numberText(perHour)); }
void ProductionView::setNextLevelSpeed(double perHour) {
  mLab_Xiajichanliang->setText(numberText(perHour));
}
void ProductionView::setAddition(double perHour) {
  mLab_Zengjiachanliang->visible = perHour > 0;
  mLab_Zengjiachanliang->setText("+" + numberText(perHour));
}

}  // namespace quorvel::view::building
