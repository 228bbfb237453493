/*
 * Writes the lord's figures into labels and progress bars. Amounts pass through whole() and
 * pair(), so they are cut to whole numbers in the same way everywhere. Experience alone is read
 * back from its bar, because its value and maximum arrive in separate calls.
 */
#include "client/view/main/JunZhuView.h"

#include <cmath>
#include <cstdint>

#include "client/view/PaidMark.h"
#include "client/view/main/Pictures.h"

namespace quorvel::view {

namespace {
// Counts are shown whole, cut toward zero.
std::string whole(double v) {
  // NaN and infinity have no integer value, and casting them would be undefined behaviour. Finite
  // values lose their fraction: 12.9 gives "12" and -0.5 gives "0".
  if (!std::isfinite(v)) return "0";
  return std::to_string(static_cast<int64_t>(v));
}
std::string pair(double a, double b) { return whole(a) + "/" + whole(b); }
}  // namespace

JunZhuView::JunZhuView() : View(Key) {}

void JunZhuView::initSubControls() {
  View::initSubControls();
  markPaid(*mBtn_GouMai);
}

void JunZhuView::disposeSubControls() {
  // The portrait drops its picture before the base class's dispose step runs.
  mImg_Head->setSource(nullptr);
  View::disposeSubControls();
}

void JunZhuView::setFigure(int kingdom) { mImg_Head->setSourceName(main::kingHeadName(kingdom)); }
void JunZhuView::setKingName(const std::string& name) { mLable_Name->setText(name); }
void JunZhuView::setLevel(int level) { mLab_lv->setText("Lv." + std::to_string(level)); }

void JunZhuView::setMaxExp(double maxExp) {
  mPrg_Exp->setMaximum(maxExp);
  writeExp();
}

void JunZhuView::setExp(double exp) {
  mPrg_Exp->setValue(exp);
  writeExp();
}

// Shows what the bar holds, not what was passed in: with a maximum of 500, setExp(620) reads
// "500/500".
void JunZhuView::writeExp() { mLab_Exp->setText(pair(mPrg_Exp->value(), mPrg_Exp->maximum())); }

void JunZhuView::setZhanli(double power) { mLab_Lianmeng->setText(whole(power)); }
void JunZhuView::setZhuangTai(const std::string& country) { mLab_Zhuangtai->setText(country); }
void JunZhuView::setJunZhuTitle(const std::string& title) { mLab_GuanZhi->setText(title); }

void JunZhuView::setXingDongLi(int value, int cap) {
  // The maximum goes first because the bar limits its value to it: going from a cap of 100 to 120
  // of 150, the value set first would be cut to 100. The label uses the arguments, so 130 of 120
  // still reads "130/120".
  mPrg_XingDongLi->setMaximum(cap);
  mPrg_XingDongLi->setValue(value);
  mLab_Xingdongli->setText(pair(value, cap));
}

void JunZhuView::setShengWang(int value, int threshold) {
  mLab_ShengWang->setText(pair(value, threshold));
  mPrg_ShengWang->setMaximum(threshold);
  mPrg_ShengWang->setValue(value);
}

void JunZhuView::setWuJiang(int count, int capacity) {
  mLab_WuJiang->setText(pair(count, capacity));
}
void JunZhuView::setWuJiangTongBing(double troops) { mLab_WuJiangTongBing->setText(whole(troops)); }

void JunZhuView::setBingLi(double value, double total) {
  mPrg_ShiBing->setMaximum(total);
  mPrg_ShiBing->setValue(value);
  // Both sides are cut, not rounded, so 999.9 of 1000 reads "999/1000" and does not look full
  // early.
  mLab_Bingli->setText(pair(value, total));
}

void JunZhuView::setDaoBing(double n) { mLab_DaoBing->setText(whole(n)); }
void JunZhuView::setQiangBing(double n) { mLab_QiangBing->setText(whole(n)); }
void JunZhuView::setGongBing(double n) { mLab_GongBing->setText(whole(n)); }

}  // namespace quorvel::view
