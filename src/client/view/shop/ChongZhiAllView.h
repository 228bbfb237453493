#pragma once
// The recharge screen: twelve fixed packages and a free amount of up to six
// digits, each buy button handing its amount (whole currency units) to the
// payment; the gold held. While a payment is in flight every buy button is
// off.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view::shop {

struct Package {
  int gold = 0;
  int rmb = 0;
};

class ChongZhiAllView : public View {
 public:
  static constexpr const char* Key = "ChongZhiAll";
  static constexpr int GoldPerUnit = 10;
  static constexpr int MaxDigits = 6;
  static constexpr std::array<Package, 12> Packages = {{{10, 1},
                                                        {20, 2},
                                                        {40, 4},
                                                        {50, 5},
                                                        {80, 8},
                                                        {100, 10},
                                                        {200, 20},
                                                        {500, 50},
                                                        {1000, 100},
                                                        {5000, 500},
                                                        {10000, 1000},
                                                        {50000, 5000}}};
  // The free amount is capped at the largest package.
  static constexpr int MaxAmount = 5000;

  ChongZhiAllView();
  ~ChongZhiAllView() override;

  std::function<void(int rmb)> onBtnBuy;

  void setGold(int gold) { mLabel_DangQianYuanBao->setText(std::to_string(gold)); }
  // Every buy button on or off (a payment in flight).
  void setBuyEnabled(bool on);
  bool buyEnabled() const { return mBuyEnabled; }
  // The free amount as typed, 0 when none or above the cap.
  int freeAmount() const;
  // A package row's buy, as its button does it.
  void buyPackage(int index);

  Bound<platform::ui::List> mList_Goods{this, "List_Goods"};
  Bound<platform::ui::TextInput> mTextinput_JinE{this, "Textinput_JinE",
                                                 &ChongZhiAllView::onAmountChange};
  Bound<platform::ui::Panel> mPanel_HuoDe{this, "Panel_HuoDe"};
  Bound<platform::ui::Label> mLabel_Shuliang3{this, "Label_Shuliang3"};
  Bound<platform::ui::Button> mBtn_Buy{this, "Btn_Buy", &ChongZhiAllView::onBuyFree};
  Bound<platform::ui::Label> mLabel_DangQianYuanBao{this, "Label_DangQianYuanBao"};

 protected:
  void initSubControls() override;

 private:
  void onAmountChange();
  void onBuyFree();
  void refreshFree();
  bool mBuyEnabled = true;
};

}  // namespace quorvel::view::shop
