/*
 * Declares two building views that pair current values with upper limits. The setters push text
 * and bar values straight into the bound controls, while button presses leave through the public
 * callbacks. Just the amounts behind the bars are kept as fields, so a limit may arrive after its
 * amount.
 */
#pragma once
// The warehouse: the three stocks against the common cap, a batch of each
// for gold, and the upgrade.
#include <functional>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::view::building {

// The three stocks share one pair of helpers, so a change to setPair or setCap reaches all of
// them. Each setter must name the label, bar and field of the same stock.
class CangKuView : public View {
 public:
  static constexpr const char* Key = "CangKu";
  CangKuView() : View(Key) {}

  // The callbacks start empty. The buttons below take pointers to these members, not the functions
  // themselves.
  std::function<void()> onBtnShengJi, onBtnTongbigoumai, onBtnLiangshigoumai, onBtnTiekuanggoumai;

  // A value and its cap in either order: the bar shows the value once its
  // cap is known.
  void setMoney(double v) { setPair(*mLab_Tongbidangqian, *mPrg_Tongbi, mMoney, v); }
  // The cap is not stored; it lives in its label and in the bar's maximum. A lower cap leaves
  // mMoney as it was, so a later higher cap can show the full amount again.
  void setMaxMoney(double v) { setCap(*mLab_Tongbishangxian, *mPrg_Tongbi, mMoney, v); }
  void setFood(double v) { setPair(*mLab_Liangshidangqian, *mPrg_Liangshi, mFood, v); }
  void setMaxFood(double v) { setCap(*mLab_Liangshishangxian, *mPrg_Liangshi, mFood, v); }
  void setIron(double v) { setPair(*mLab_Tiekuangdangqian, *mPrg_Tiekuang, mIron, v); }
  void setMaxIron(double v) { setCap(*mLab_Tiekuangshangxian, *mPrg_Tiekuang, mIron, v); }

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::Label> mLab_Tongbidangqian{this, "Lab_Tongbidangqian"};
  Bound<platform::ui::Label> mLab_Tongbishangxian{this, "Lab_Tongbishangxian"};
  Bound<platform::ui::ProgressBar> mPrg_Tongbi{this, "Prg_Tongbi"};
  Bound<platform::ui::Button> mBtn_Tongbigoumai{this, "Btn_Tongbigoumai",
                                                &CangKuView::onBtnTongbigoumai};
  Bound<platform::ui::Label> mLab_Liangshidangqian{this, "Lab_Liangshidangqian"};
  Bound<platform::ui::Label> mLab_Liangshishangxian{this, "Lab_Liangshishangxian"};
  Bound<platform::ui::ProgressBar> mPrg_Liangshi{this, "Prg_Liangshi"};
  Bound<platform::ui::Button> mBtn_Liangshigoumai{this, "Btn_Liangshigoumai",
                                                  &CangKuView::onBtnLiangshigoumai};
  Bound<platform::ui::Label> mLab_Tiekuangdangqian{this, "Lab_Tiekuangdangqian"};
  Bound<platform::ui::Label> mLab_Tiekuangshangxian{this, "Lab_Tiekuangshangxian"};
  Bound<platform::ui::ProgressBar> mPrg_Tiekuang{this, "Prg_Tiekuang"};
  Bound<platform::ui::Button> mBtn_Tiekuanggoumai{this, "Btn_Tiekuanggoumai",
                                                  &CangKuView::onBtnTiekuanggoumai};
  Bound<platform::ui::Button> mBtn_Shengji{this, "Btn_Shengji", &CangKuView::onBtnShengJi};

 private:
  // The bar clamps to its maximum, so the value is kept here for a cap that
  // comes after it.
  static void setPair(platform::ui::Label& label, platform::ui::ProgressBar& bar, double& held,
                      double v);
  // Takes held by value, unlike setPair: a cap never changes the stored amount. If 500 arrives
  // while the bar's maximum is 100, the bar stops at 100 but held stays 500, and a cap of 1000
  // then shows 500 of 1000.
  static void setCap(platform::ui::Label& label, platform::ui::ProgressBar& bar, double held,
                     double v);
  // Zero until the first amount arrives, so a cap that comes first shows an empty bar.
  double mMoney = 0, mFood = 0, mIron = 0;
};

// Applies the same rule to one value, the population, without the shared helpers.
class ChengQiangView : public View {
 public:
  static constexpr const char* Key = "ChengQiang";
  ChengQiangView();

  std::function<void()> onBtnShengJi;

  void setPopulation(double v);
  void setMaxPopulation(double v);
  void setSpeed(double perHour);
  // The next-level figures are text only and leave the bar and mPopulation alone.
  void setNextLevelMaxPopulation(double v);
  void setNextLevelSpeed(double perHour);

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::Label> mLab_Dangqian{this, "Lab_Dangqian"};
  Bound<platform::ui::Label> mLab_Shangxian{this, "Lab_Shangxian"};
  Bound<platform::ui::ProgressBar> mPrg_Renkou{this, "Prg_Renkou"};
  Bound<platform::ui::Label> mLab_Huifu{this, "Lab_Huifu"};
  Bound<platform::ui::Label> mLab_Xiajirenkou{this, "Lab_Xiajirenkou"};
  Bound<platform::ui::Label> mLab_Xiajihuifu{this, "Lab_Xiajihuifu"};
  Bound<platform::ui::Button> mBtn_Shengji{this, "Btn_Shengji", &ChengQiangView::onBtnShengJi};

 private:
  double mPopulation = 0;  // kept for a maximum that comes after it (the bar clamps)
};

}  // namespace quorvel::view::building
