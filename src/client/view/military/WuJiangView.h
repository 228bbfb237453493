/*
 * Declares the screen of a single general as a set of setters, named controls and callbacks. Data
 * goes in through the setters, which write to the controls; presses, list choices and scrolling
 * come out through the std::function members, which the owner fills in. The one piece of data held
 * besides the controls is the bag list, shared with its owner and needed to tell which item a
 * selected row stands for.
 */
#pragma once
// One general in detail: portrait, name, level and experience, the three
// attributes with their bonuses, quality, deification, army type, the three
// item slots and the skill, the bag's equipment, and the ways to dismiss,
// strengthen, deify and rebirth. It keeps nothing but its controls and
// hands every press to a callback.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/runtime/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::model {
// Forward declarations are enough here, since the header only names these types inside shared_ptr;
// code that uses the items needs the full headers.
class ItemModel;
class ListCollection;
}  // namespace quorvel::model

namespace quorvel::view::military {

class WuJiangView : public View {
 public:
  static constexpr const char* Key = "WuJiang";
  WuJiangView();

  // The callbacks start empty. The controls below are tied to them by pointer to member, so the
  // owner can assign them after the screen is constructed.
  std::function<void()> onBtnJiegu;
  std::function<void()> onBtnQiangHua;
  std::function<void()> onBtnTalvorin;
  std::function<void()> onBtnZhuanSheng;
  std::function<void()> onBtnWuqi;
  std::function<void()> onBtnZhuangbei;
  std::function<void()> onBtnShipin;
  std::function<void()> onBtnJineng;
  // Tied to the bag list's control; the owner can call selectedItem() from it to learn what was
  // chosen.
  std::function<void()> onBagListChange;
  // Run from the scroll listener that initSubControls() adds, not through a Bound member as the
  // others are.
  std::function<void()> onBagListScroll;

  void setHead(int figure);
  void setGeneralName(const std::string& name);
  void setLevel(int level);
  // The text shows both numbers as given; the bar is emptied when maxExp is 0 or less.
  void setExp(int64_t exp, int64_t maxExp);
  void setTongShuai(int v);
  void setYongWu(int v);
  void setZhiMou(int v);
  // The three bonuses are shown apart from the attributes themselves. A value of 0 or less hides
  // the number together with its arrow.
  void setTongShuaiAdd(int v);
  void setYongWuAdd(int v);
  void setZhiMouAdd(int v);
  void setQuality(int quality);
  // Above 0 the Panel_Stren panel is shown; at 0 or below it is hidden.
  void setStren(int stren);
  // The number picks the icon and the name is a separate text, so the caller has to keep the two
  // in step.
  void setArmyType(int armyType, const std::string& name);
  void setBagItemNum(int n);
  // Affects mBtn_ZhuanSheng only, not the similarly named mBtn_Zhuansheng.
  void setBtnZhuanShengEnable(bool enabled);
  // Slot 1 weapon, 2 armour, 3 ornament; an empty name shows the slot empty.
  void setEquip(int slot, const std::string& name, const char* nameFormat, int icon, int quality);
  // An empty name empties the skill slot, as with the items. No format is taken, so the label
  // keeps its own.
  void setSkill(const std::string& name, int icon, int quality);
  void clearBagSelection();
  // The bag's equipment and skill books; the rows follow the list's changes.
  void setBagItems(std::shared_ptr<model::ListCollection> items);
  // The selected row's item, or null.
  std::shared_ptr<model::ItemModel> selectedItem() const;
  // Selects the row of that item (nothing when the list does not hold it).
  void setSelectedItem(const std::shared_ptr<model::ItemModel>& item);

  // Each Bound member registers with this screen under a control name, and some add a callback.
  // The string is what ties the member to the layout, so renaming a control there means changing
  // the string here.
  Bound<platform::ui::ImageLoader> mImg_Head{this, "Img_Head"};
  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::Label> mLabel_Name{this, "Label_Name"};
  Bound<platform::ui::Panel> mPanel_Wujiangxingxing{this, "Panel_Wujiangxingxing"};
  Bound<platform::ui::Label> mLabel_Level{this, "Label_Level"};
  Bound<platform::ui::Label> mLabel_Exp{this, "Label_Exp"};
  Bound<platform::ui::ProgressBar> mPrg_Exp{this, "Prg_Exp"};
  Bound<platform::ui::Label> mLabel_Tongshuai{this, "Label_Tongshuai"};
  Bound<platform::ui::Label> mLabel_YongWu{this, "Label_YongWu"};
  // Written by setZhiMou(), although the control carries another name.
  Bound<platform::ui::Label> mLabel_ZhiLi{this, "Label_ZhiLi"};
  // Numbers and arrows are paired by their last digit: 1 belongs to setTongShuaiAdd, 2 to
  // setYongWuAdd and 3 to setZhiMouAdd.
  Bound<platform::ui::Label> mLab_ShuZi1{this, "Lab_ShuZi1"};
  Bound<platform::ui::Label> mLab_ShuZi2{this, "Lab_ShuZi2"};
  Bound<platform::ui::Label> mLab_ShuZi3{this, "Lab_ShuZi3"};
  Bound<platform::ui::ImageLoader> mIma_JianTou1{this, "Ima_JianTou1"};
  Bound<platform::ui::ImageLoader> mIma_JianTou2{this, "Ima_JianTou2"};
  Bound<platform::ui::ImageLoader> mIma_JianTou3{this, "Ima_JianTou3"};
  Bound<platform::ui::Panel> mPanel_Stren{this, "Panel_Stren"};
  Bound<platform::ui::ImageLoader> mImg_Hun{this, "Img_Hun"};
  Bound<platform::ui::Label> mLab_Hun{this, "Lab_Hun"};
  Bound<platform::ui::ImageLoader> mImg_Bing{this, "Img_Bing"};
  Bound<platform::ui::Label> mLab_BingZhong{this, "Lab_BingZhong"};
  // Each slot is a button around an icon, a star panel and a label. The button stays in place when
  // the slot is empty; only the three inner controls are hidden.
  Bound<platform::ui::Button> mPanel_Wuqi{this, "Panel_Wuqi", &WuJiangView::onBtnWuqi};
  Bound<platform::ui::ImageLoader> mImg_Wuqitubiao{this, "Img_Wuqitubiao"};
  Bound<platform::ui::Panel> mPanel_Wuqixingxing{this, "Panel_Wuqixingxing"};
  Bound<platform::ui::Label> mLabel_Wuqi{this, "Label_Wuqi"};
  Bound<platform::ui::Button> mPanel_Zhuangbei{this, "Panel_Zhuangbei",
                                               &WuJiangView::onBtnZhuangbei};
  Bound<platform::ui::ImageLoader> mImg_Zhuangbeitubiao{this, "Img_Zhuangbeitubiao"};
  Bound<platform::ui::Panel> mPanel_Zhuangbeixingxing{this, "Panel_Zhuangbeixingxing"};
  Bound<platform::ui::Label> mLabel_Zhuangbei{this, "Label_Zhuangbei"};
  Bound<platform::ui::Button> mPanel_Shipin{this, "Panel_Shipin", &WuJiangView::onBtnShipin};
  Bound<platform::ui::ImageLoader> mImg_Shipintubiao{this, "Img_Shipintubiao"};
  Bound<platform::ui::Panel> mPanel_Shipinxingxing{this, "Panel_Shipinxingxing"};
  Bound<platform::ui::Label> mLabel_Shinpin{this, "Label_Shinpin"};
  Bound<platform::ui::Button> mPanel_Jineng{this, "Panel_Jineng", &WuJiangView::onBtnJineng};
  Bound<platform::ui::ImageLoader> mImg_Jinengtubiao{this, "Img_Jinengtubiao"};
  Bound<platform::ui::Panel> mPanel_Jinengxingxing{this, "Panel_Jinengxingxing"};
  Bound<platform::ui::Label> mLabel_Jineng{this, "Label_Jineng"};
  Bound<platform::ui::Panel> mPanel_Baoguo{this, "Panel_Baoguo"};
  Bound<platform::ui::List> mList_Item{this, "List_Item", &WuJiangView::onBagListChange};
  Bound<platform::ui::Label> mLabel_Number{this, "Label_Number"};
  Bound<platform::ui::Button> mBtn_Jiegu{this, "Btn_Jiegu", &WuJiangView::onBtnJiegu};
  // This button runs onBtnQiangHua. Its name differs from Btn_ZhuanSheng below only by the case of
  // one letter, so the two are easily swapped by mistake.
  Bound<platform::ui::Button> mBtn_Zhuansheng{this, "Btn_Zhuansheng", &WuJiangView::onBtnQiangHua};
  Bound<platform::ui::Button> mBtn_Talvorin{this, "Btn_Talvorin", &WuJiangView::onBtnTalvorin};
  Bound<platform::ui::Button> mBtn_ZhuanSheng{this, "Btn_ZhuanSheng",
                                              &WuJiangView::onBtnZhuanSheng};

 protected:
  void initSubControls() override;

 private:
  // Shared with the owner; null until setBagItems() is given a list. Row i of the bag list stands
  // for item i of this list.
  std::shared_ptr<model::ListCollection> mBagItems;
  // Holds the scroll listener on mList_Item. Being declared last, it is destroyed first, before
  // the list control it listens to.
  platform::runtime::Subscription mScroll;
};

}  // namespace quorvel::view::military
