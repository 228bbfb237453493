#pragma once
// The trade office: nine offers in a list, the countdown to the server's
// next refresh, the resources held, and the buy, refresh, score-exchange
// and upgrade buttons. The upgrade has no action of its own; a queue change
// still sets whether it is enabled.
#include <functional>
#include <memory>
#include <vector>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/components/TimeCounter.h"
#include "client/view/shop/ShopItemRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::building {

class ShangMaoFuView : public View {
 public:
  static constexpr const char* Key = "ShangMaoFu";
  ShangMaoFuView();
  ~ShangMaoFuView() override;

  std::function<void()> onBtnGouMai, onBtnShuaXin, onBtnJiFenDuiHuan;

  void setItemListData(std::vector<shop::ShopOffer> offers);
  void setRefreshTime(int64_t ms);
  void setMoney(double v) { mLab_TongQianShu1->setText(decimal(v)); }
  void setIron(double v) { mLab_TieShu1->setText(decimal(v)); }
  void setFood(double v) { mLab_LiangShu1->setText(decimal(v)); }
  void setGold(double v) { mLab_YuanBaoShu1->setText(decimal(v)); }
  // -1 without a selection.
  int selectedIndex() const;
  void setSelectedIndex(int index);
  const shop::ShopOffer* selectedItem() const;
  const std::vector<shop::ShopOffer>& offers() const { return mOffers; }

  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::List> mList_Item{this, "List_Item"};
  Bound<platform::ui::Label> mLabel_Time{this, "Label_Time"};
  Bound<platform::ui::Label> mLab_TongQianShu1{this, "Lab_TongQianShu1"},
      mLab_TieShu1{this, "Lab_TieShu1"}, mLab_LiangShu1{this, "Lab_LiangShu1"},
      mLab_YuanBaoShu1{this, "Lab_YuanBaoShu1"};
  Bound<platform::ui::Button> mBtn_GouMai{this, "Btn_GouMai", &ShangMaoFuView::onBtnGouMai};
  Bound<platform::ui::Button> mBtn_ShuaXin{this, "Btn_ShuaXin", &ShangMaoFuView::onBtnShuaXin};
  Bound<platform::ui::Button> mBtn_JiFenDuiHuan{this, "Btn_JiFenDuiHuan",
                                                &ShangMaoFuView::onBtnJiFenDuiHuan};
  Bound<platform::ui::Button> mBtn_Shengji{this, "Btn_Shengji"};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  void markBuy();
  static std::string decimal(double v) { return std::to_string(static_cast<int64_t>(v)); }
  std::vector<shop::ShopOffer> mOffers;
  std::unique_ptr<components::TimeCounter> mCounter;
};

}  // namespace quorvel::view::building
