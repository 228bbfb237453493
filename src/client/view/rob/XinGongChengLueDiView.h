#pragma once
// The raid screen: the targets raidable now, the chosen one's panel with
// what a raid would take and cost, the lord's action points, and the
// refresh, raid and refill buttons. The raid controller fills it.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::model {
class ListCollection;
class RobTargetModel;
}  // namespace quorvel::model

namespace quorvel::view::rob {

class XinGongChengLueDiView : public View {
 public:
  static constexpr const char* Key = "XinGongChengLueDi";
  XinGongChengLueDiView();

  std::function<void()> onBtnShuaXin;
  std::function<void()> onBtnLueDuo;
  std::function<void()> onBtnBuBing;
  std::function<void()> onListSelectedChange;

  // Puts the list in and selects row 0 (reported as a selection change).
  void setDataProvider(std::shared_ptr<model::ListCollection> list);
  // Puts the list in and keeps the selected target where it now is.
  void setDataProviderWithoutChangeSel(std::shared_ptr<model::ListCollection> list);
  std::shared_ptr<model::RobTargetModel> selectedItem() const;
  void setTargetInfo(const std::string& targetName, bool isPlayer, int figure, int level,
                     int armyNum, int power, int money, int food, int iron);
  // A maximum of 0 shows the bar empty.
  void setActionPoint(int value, int maxValue);
  void setCostActionPt(const std::string& text);
  void setBtnShuaXinEnabled(bool enabled) { mBtn_ShuaXin->setEnabled(enabled); }
  void setBtnBuBingEnabled(bool enabled) { mBtn_BuBing->setEnabled(enabled); }

  Bound<platform::ui::Panel> mPanel_Right{this, "Panel_Right", WireButtons};
  Bound<platform::ui::List> mList_Players{this, "List_Players",
                                          &XinGongChengLueDiView::onSelection};
  Bound<platform::ui::Label> mLable_Name{this, "Lable_Name"};
  Bound<platform::ui::Label> mLab_lv{this, "Lab_lv"};
  Bound<platform::ui::Label> mLab_Bingli{this, "Lab_Bingli"};
  Bound<platform::ui::Label> mLab_Zhanli{this, "Lab_Zhanli"};
  Bound<platform::ui::Label> mLab_Tongbi{this, "Lab_Tongbi"};
  Bound<platform::ui::Label> mLab_Liangshi{this, "Lab_Liangshi"};
  Bound<platform::ui::Label> mLab_Tiekuang{this, "Lab_Tiekuang"};
  Bound<platform::ui::ImageLoader> mImg_Head{this, "Img_Head"};
  Bound<platform::ui::ImageLoader> mImg_PlayerZhenYing{this, "Img_PlayerZhenYing"};
  Bound<platform::ui::Label> mLabel_XingDongLiHuaFei{this, "Label_XingDongLiHuaFei"};
  Bound<platform::ui::Label> mLab_Dangqian{this, "Lab_Dangqian"};
  Bound<platform::ui::Label> mLab_Shangxian{this, "Lab_Shangxian"};
  Bound<platform::ui::ProgressBar> mPrg_XingDongLi{this, "Prg_XingDongLi"};
  Bound<platform::ui::Button> mBtn_ShuaXin{this, "Btn_ShuaXin",
                                           &XinGongChengLueDiView::onBtnShuaXin};
  Bound<platform::ui::Button> mBtn_LueDuo{this, "Btn_LueDuo", &XinGongChengLueDiView::onBtnLueDuo};
  Bound<platform::ui::Button> mBtn_BuBing{this, "Btn_BuBing", &XinGongChengLueDiView::onBtnBuBing};

 protected:
  void initSubControls() override;

 private:
  void onSelection();
  std::shared_ptr<model::ListCollection> mList;
  // The target last chosen, by the player or by a new list.
  std::weak_ptr<model::RobTargetModel> mChosen;
};

}  // namespace quorvel::view::rob
