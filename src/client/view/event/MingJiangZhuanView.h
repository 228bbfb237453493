/*
 * Declares a view that takes plain values in and sends slot numbers out. The owner fills slots
 * through setFamous and sets the callbacks; a tap on a slot button goes through its pickN method
 * to pick, which calls onBtnFamous with the number. Slots count from 1 throughout.
 */
#pragma once
// The famous-generals screen: five generals with their stars, rewards and
// done marks, the challenges left with the purchase button, and the free
// refreshes left with the refresh button.
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::event {

class MingJiangZhuanView : public View {
 public:
  static constexpr const char* Key = "MingJiangZhuan";
  // Must agree with the cases in slotButton: the setup loop runs from 1 to this number and uses
  // each button unchecked.
  static constexpr int Slots = 5;
  MingJiangZhuanView();

  // Receives 1 to 5; may be left empty, and taps then do nothing.
  std::function<void(int slot)> onBtnFamous;
  std::function<void()> onBtnAdd, onBtnRefresh;

  struct Famous {
    std::string name;
    int figure = 0, stars = 0, exp = 0, money = 0, itemNum = 0;
    bool done = false;
  };
  // A slot outside 1 to 5 is ignored.
  void setFamous(int slot, const Famous& famous);
  void setTimes(int n) { mLabel_ShuLiang->setText(std::to_string(n)); }
  void setRefreshTimes(int n) { mLabel_ShuLiang1->setText(std::to_string(n)); }
  void setBtnAddTimesEnabled(bool on) { mBtn_ZengJia->setEnabled(on); }
  // Null outside 1 to 5.
  platform::ui::Button* slotButton(int slot) const;

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  // The bound handlers take no argument, so each button has its own method to supply its number.
  Bound<platform::ui::Button> mBtn_Liebiao1{this, "Btn_Liebiao1", &MingJiangZhuanView::pick1},
      mBtn_Liebiao2{this, "Btn_Liebiao2", &MingJiangZhuanView::pick2},
      mBtn_Liebiao3{this, "Btn_Liebiao3", &MingJiangZhuanView::pick3},
      mBtn_Liebiao4{this, "Btn_Liebiao4", &MingJiangZhuanView::pick4},
      mBtn_Liebiao5{this, "Btn_Liebiao5", &MingJiangZhuanView::pick5};
  Bound<platform::ui::Label> mLabel_ShuLiang{this, "Label_ShuLiang"},
      mLabel_ShuLiang1{this, "Label_ShuLiang1"};
  Bound<platform::ui::Button> mBtn_ZengJia{this, "Btn_ZengJia", &MingJiangZhuanView::onBtnAdd};
  Bound<platform::ui::Button> mBtn_ShuaXin{this, "Btn_ShuaXin", &MingJiangZhuanView::onBtnRefresh};

 protected:
  void initSubControls() override;

 private:
  void pick(int slot) {
    // The copy keeps the callback alive if it is replaced during the call.
    if (auto fn = onBtnFamous) fn(slot);
  }
  void pick1() { pick(1); }
  void pick2() { pick(2); }
  void pick3() { pick(3); }
  void pick4() { pick(4); }
  void pick5() { pick(5); }
};

}  // namespace quorvel::view::event
