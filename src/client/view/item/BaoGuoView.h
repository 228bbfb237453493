#pragma once
// The bag: a grid of the 200 cells, the bag size out of 200 and the details
// of the selected item (name, price, icon, stack, stars, main attribute,
// description and the three hole rows), with arrange, sell and drop. It only
// shows and reports; the item controller fills it and acts.
#include <functional>
#include <memory>
#include <string>

#include <vector>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/runtime/ListenerList.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"

namespace quorvel::model {
class ListCollection;
class BagCellRecord;
class ItemModel;
}  // namespace quorvel::model

namespace quorvel::view::item {

class BaoGuoView : public View {
 public:
  static constexpr const char* Key = "BaoGuo";
  BaoGuoView();

  // Every tap on a cell, with its index.
  std::function<void(int)> onBagCell;
  // A tap on a cell of the grid, after the grid has handled it: reaches
  // onBagCell of the bag screen on the stage, if one is.
  static void onBagCellClick(int index);
  // The selected record, or null.
  std::function<void(std::shared_ptr<model::BagCellRecord>)> onSelectedChange;
  std::function<void()> onBtnZhengLi;
  std::function<void()> onBtnChuShou;
  std::function<void()> onBtnDiuQi;

  void setSize(int size, int maximum);
  void setBagItems(std::shared_ptr<model::ListCollection> cells);
  int selectedIndex() const { return mList_BaoGuoGeZi->selectedIndex(); }
  // Selects (or clears with -1) and reports the change.
  void setSelectedIndex(int index);
  std::shared_ptr<model::BagCellRecord> selectedItem() const;

  void setDetailName(const std::string& name, const std::string& style);
  void setDetailPrice(int price);
  void setCanSell(bool can);
  void setDetailIcon(int icon);
  void setDetailNumber(int number);
  void setDetailQuality(int quality);
  void setDetailAttr(const std::string& name, double value);
  void setDesc(const std::string& text);
  // One hole row (0 to 2): the picture when drilled, the gem's attribute
  // when one is mounted.
  void setMountedGemDetail(int index, bool hasHole, bool mounted, const std::string& attrName,
                           double attrValue);
  void setMountedTitleVisible(bool visible);
  // The title when holeNum is above 0, and the rows of the first holeNum
  // holes (3 at most): a row per gem listed, its labels empty, then
  // empty-hole rows; the other rows hidden. 0 hides the title and every row.
  void setDetailGems(int holeNum, const std::vector<std::shared_ptr<model::ItemModel>>& gems);
  // The description's text as it shows.
  std::string desc() const;

  Bound<platform::ui::Panel> mPanel_BaoGuoGeZi{this, "Panel_BaoGuoGeZi", WireButtons};
  Bound<platform::ui::List> mList_BaoGuoGeZi{this, "List_BaoGuoGeZi", &BaoGuoView::onGrid};
  Bound<platform::ui::Button> mBtn_ZhengLi{this, "Btn_ZhengLi", &BaoGuoView::onBtnZhengLi};
  Bound<platform::ui::Button> mBtn_ChuShou{this, "Btn_ChuShou", &BaoGuoView::onBtnChuShou};
  Bound<platform::ui::Button> mBtn_DiuQi{this, "Btn_DiuQi", &BaoGuoView::onBtnDiuQi};
  Bound<platform::ui::Panel> mPanel_BaoGuo{this, "Panel_BaoGuo"};
  Bound<platform::ui::Label> mlab_GeZi{this, "lab_GeZi"};
  Bound<platform::ui::Panel> mPanel_BaoGuoXuanZhong{this, "Panel_BaoGuoXuanZhong"};
  Bound<platform::ui::Label> mLab_BaoGuoXuanZhongMing{this, "Lab_BaoGuoXuanZhongMing"};
  Bound<platform::ui::Label> mLab_BaoGuoJiaGeShuZi{this, "Lab_BaoGuoJiaGeShuZi"};
  Bound<platform::ui::ImageLoader> mImg_BaoGuoXuanZhong{this, "Img_BaoGuoXuanZhong"};
  Bound<platform::ui::Label> mLab_BaoGuoBiaoXianDuiDie{this, "Lab_BaoGuoBiaoXianDuiDie"};
  Bound<platform::ui::Panel> mPanel_BaoGuoBiaoXian{this, "Panel_BaoGuoBiaoXian"};
  Bound<platform::ui::Label> mLab_BaoGuoXuanZhongShuXing{this, "Lab_BaoGuoXuanZhongShuXing"};
  Bound<platform::ui::Label> mLab_BaoGuoShuXingShuZi{this, "Lab_BaoGuoShuXingShuZi"};
  Bound<platform::ui::Label> mLab_BaoGuoShuoMing{this, "Lab_BaoGuoShuoMing"};
  Bound<platform::ui::Label> mLab_BaoGuoXiangQian{this, "Lab_BaoGuoXiangQian"};
  Bound<platform::ui::ImageLoader> mImg_BaoGuoXiangQian1{this, "Img_BaoGuoXiangQian1"};
  Bound<platform::ui::ImageLoader> mImg_BaoGuoXiangQian2{this, "Img_BaoGuoXiangQian2"};
  Bound<platform::ui::ImageLoader> mImg_BaoGuoXiangQian3{this, "Img_BaoGuoXiangQian3"};
  Bound<platform::ui::Label> mLab_BaoGuoXiangQianShuXing1{this, "Lab_BaoGuoXiangQianShuXing1"};
  Bound<platform::ui::Label> mLab_BaoGuoXiangQianShuXing2{this, "Lab_BaoGuoXiangQianShuXing2"};
  Bound<platform::ui::Label> mLab_BaoGuoXiangQianShuXing3{this, "Lab_BaoGuoXiangQianShuXing3"};
  Bound<platform::ui::Label> mLab_BaoGuoXiangQianShuZi1{this, "Lab_BaoGuoXiangQianShuZi1"};
  Bound<platform::ui::Label> mLab_BaoGuoXiangQianShuZi2{this, "Lab_BaoGuoXiangQianShuZi2"};
  Bound<platform::ui::Label> mLab_BaoGuoXiangQianShuZi3{this, "Lab_BaoGuoXiangQianShuZi3"};

 protected:
  void initSubControls() override;
  // Every showing starts at the grid's first row, and takes the cells' taps
  // until it hides.
  void onViewShow() override;
  void onViewHide() override;

 private:
  static platform::runtime::ListenerList<int>& cellTaps();
  void onGrid();
  std::shared_ptr<model::ListCollection> mCells;
  // The cell selected last with an item, or as the controller set it.
  int mSelected = -1;
  // Read-only and disabled, several lines, in the description label's place.
  std::shared_ptr<platform::ui::TextArea> mDesc;
  platform::runtime::Subscription mCellTaps;
};

}  // namespace quorvel::view::item
