#pragma once
// The score exchange: six offers of generals for score in a list, the
// countdown to the server's next refresh (hidden while none runs), the
// score held, and the exchange and refresh buttons.
#include <functional>
#include <memory>
#include <vector>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/components/TimeCounter.h"
#include "client/view/shop/JiFenDuiHuanItemRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::shop {

class JiFenDuiHuanView : public View {
 public:
  static constexpr const char* Key = "JiFenDuiHuan";
  JiFenDuiHuanView();
  ~JiFenDuiHuanView() override;

  std::function<void()> onBtnBuy, onBtnRefresh;

  // Milliseconds left; the countdown runs only above 0.
  void setCd(int64_t ms);
  void setScoreShopItems(std::vector<ScoreOffer> offers);
  void setScore(double score) {
    mLabel_JiFen->setText(std::to_string(static_cast<int64_t>(score)));
  }
  // The selected offer; null without a selection or on a position without one.
  const ScoreOffer* selectedItem() const;
  void setSelectedIndex(int index);
  const std::vector<ScoreOffer>& offers() const { return mOffers; }
  bool countdownShown() const { return mLabel_DaoJiShi->visible; }

  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main"};
  Bound<platform::ui::Panel> mJiangLi{this, "JiangLi", WireButtons};
  Bound<platform::ui::List> mList_Item{this, "List_Item"};
  Bound<platform::ui::Label> mLabel_DaoJiShi{this, "Label_DaoJiShi"};
  Bound<platform::ui::Label> mLabel_JiFen{this, "Label_JiFen"};
  Bound<platform::ui::Button> mBtn_ShuaXin{this, "Btn_ShuaXin", &JiFenDuiHuanView::onBtnRefresh};
  Bound<platform::ui::Button> mBtn_DuiHuan{this, "Btn_DuiHuan", &JiFenDuiHuanView::onBtnBuy};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  std::vector<ScoreOffer> mOffers;
  std::unique_ptr<components::TimeCounter> mCounter;
};

}  // namespace quorvel::view::shop
