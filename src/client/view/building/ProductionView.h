#pragma once
// What the house, the farm and the iron mine screens share: the stock
// against the storage cap, the output per hour now and at the next level,
// the bonus of the boosts and sciences, the upgrade and the boost buttons.
// They only show; the resource controller fills them.
#include <functional>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::view::building {

class ProductionView : public View {
 public:
  std::function<void()> onBtnShengJi;
  std::function<void()> onBtnZengchan;

  void setStock(double value);
  void setCapacity(double value);
  void setSpeed(double perHour);
  void setAddition(double perHour);
  void setNextLevelSpeed(double perHour);
  void setBtnZengChanEnabled(bool on) { mBtn_Zengchan->setEnabled(on); }

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::Label> mLab_Dangqian{this, "Lab_Dangqian"};
  Bound<platform::ui::Label> mLab_Kucun{this, "Lab_Kucun"};
  Bound<platform::ui::ProgressBar> mPrg_Kucun{this, "Prg_Kucun"};
  Bound<platform::ui::Label> mLab_Chanliang{this, "Lab_Chanliang"};
  Bound<platform::ui::Label> mLab_Xiajichanliang{this, "Lab_Xiajichanliang"};
  Bound<platform::ui::Label> mLab_Zengjiachanliang{this, "Lab_Zengjiachanliang"};
  Bound<platform::ui::Button> mBtn_Shengji{this, "Btn_Shengji", &ProductionView::onBtnShengJi};
  Bound<platform::ui::Button> mBtn_Zengchan{this, "Btn_Zengchan", &ProductionView::onBtnZengchan};

 protected:
  ProductionView(const char* key, bool colourStock, const char* texture);
  // The stock's colour against the cap (the house screen only).
  void colourStock();

  bool mColourStock;
  double mStock = 0, mCapacity = 0;
};

// The numbers of the screens, as plain decimal text.
std::string numberText(double value);

class MinJuView : public ProductionView {
 public:
  static constexpr const char* Key = "MinJu";
  MinJuView() : ProductionView(Key, true, "minjuchengqiang") {}
  void setMoney(double v) { setStock(v); }
  void setMaxMoney(double v) { setCapacity(v); }
};

class NongTianView : public ProductionView {
 public:
  static constexpr const char* Key = "NongTian";
  NongTianView() : ProductionView(Key, false, "nongtiancaikuang") {}
  void setFood(double v) { setStock(v); }
  void setMaxFood(double v) { setCapacity(v); }
};

class CaiKuangChangView : public ProductionView {
 public:
  static constexpr const char* Key = "CaiKuangChang";
  CaiKuangChangView() : ProductionView(Key, false, "nongtiancaikuang") {}
  void setIron(double v) { setStock(v); }
  void setMaxIron(double v) { setCapacity(v); }
};

}  // namespace quorvel::view::building
