#pragma once
// The payment-method screen: the gold held and two ways to pay, through
// the operator or an online wallet; neither starts a payment.
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::shop {

class ChongZhiZhiFuView : public View {
 public:
  static constexpr const char* Key = "ChongZhiZhiFu";
  ChongZhiZhiFuView();

  std::function<void()> onBtnLianTong, onBtnZhiFuBao;

  void setYuanBao(double gold) {
    mLabel_ShuLiang->setText(std::to_string(static_cast<int64_t>(gold)));
  }

  Bound<platform::ui::Panel> mPanel_Ditu{this, "Panel_Ditu", WireButtons};
  Bound<platform::ui::Label> mLabel_ShuLiang{this, "Label_ShuLiang"};
  Bound<platform::ui::Button> mBtn_LianTong{this, "Btn_LianTong",
                                            &ChongZhiZhiFuView::onBtnLianTong};
  Bound<platform::ui::Button> mBtn_ZhiFuBao{this, "Btn_ZhiFuBao",
                                            &ChongZhiZhiFuView::onBtnZhiFuBao};
};

}  // namespace quorvel::view::shop
