#pragma once
// The compose screen: the bag's gem stacks in a grid, three material slots,
// the result gem with its attribute, the cost, the success rate and the
// compose button. It only shows and reports; the item controller acts.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/item/ItemViewKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Radio.h"

namespace quorvel::model {
class ItemModel;
class ListCollection;
}  // namespace quorvel::model

namespace quorvel::view::item {

class HeChengView : public View {
 public:
  static constexpr const char* Key = "HeCheng";
  static constexpr int Slots = 3;
  HeChengView();

  std::function<void()> onBtnHeCheng;
  std::function<void(std::shared_ptr<model::ItemModel>)> onBaoShiListSelectChanged;
  std::function<void(int)> onGemGridSelectChanged;

  // The texts of an empty slot and of no result.
  void setTexts(std::string emptyGrid, std::string noResult);
  void setGemList(std::shared_ptr<model::ListCollection> gems);
  void setGemsNumber(int n);
  void setCost(int cost);
  // Shows the whole part of prob x 100 and "%".
  void setProb(double prob);
  void setBtnHeChengEnabled(bool enabled);
  void setMaterialGem(int index, const std::string& itemName, int icon, int quality);
  void setResultGem(const std::string& itemName, int icon, int quality, const std::string& attrName,
                    int attrValue);
  void cancelGemListSelect();
  platform::display::DisplayObjectPtr firstItem() const;

  Bound<platform::ui::Panel> mPanel_HeChengGeZi{this, "Panel_HeChengGeZi"};
  Bound<platform::ui::List> mList_HeChengGeZi{this, "List_HeChengGeZi", &HeChengView::onGrid};
  Bound<platform::ui::Label> mlab_ShuLiang{this, "lab_ShuLiang"};
  Bound<platform::ui::Radio> mRadio_BaoShiGeZi1{this, "Radio_BaoShiGeZi1", &HeChengView::onSlot<0>};
  Bound<platform::ui::Radio> mRadio_BaoShiGeZi2{this, "Radio_BaoShiGeZi2", &HeChengView::onSlot<1>};
  Bound<platform::ui::Radio> mRadio_BaoShiGeZi3{this, "Radio_BaoShiGeZi3", &HeChengView::onSlot<2>};
  Bound<platform::ui::ImageLoader> mImg_HeChengBaoShi{this, "Img_HeChengBaoShi"};
  Bound<platform::ui::Label> mLabel_HeChengBaoShi{this, "Label_HeChengBaoShi"};
  Bound<platform::ui::Label> mLab_HeChengShuXing{this, "Lab_HeChengShuXing"};
  Bound<platform::ui::Label> mLab_HeChengShuXing1{this, "Lab_HeChengShuXing1"};
  Bound<platform::ui::Panel> mPanel_XingXing4{this, "Panel_XingXing4"};
  Bound<platform::ui::Label> mLab_HeChengXiaoHao1{this, "Lab_HeChengXiaoHao1"};
  Bound<platform::ui::Label> mLab_HeChengGaiLv1{this, "Lab_HeChengGaiLv1"};
  Bound<platform::ui::Button> mBtn_HeCheng{this, "Btn_HeCheng", &HeChengView::onBtnHeCheng};

  void playEffect() { playItemEffect(*this, "hecheng", 80, 262); }

 protected:
  void initSubControls() override;

 private:
  template <int Index>
  void onSlot() {
    if (onGemGridSelectChanged) onGemGridSelectChanged(Index);
  }
  void onGrid();
  platform::ui::Radio& slot(int index) const;
  std::shared_ptr<model::ListCollection> mGems;
  std::string mEmptyGrid = " ", mNoResult = " ";
};

}  // namespace quorvel::view::item
