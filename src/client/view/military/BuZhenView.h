#pragma once
// The formation: nine cells holding the army units' blocks (or, in the
// reinforcement mode, the three reinforcement places in the middle row),
// the idle generals beside them, the soldiers of each army type, the
// totals, and the fill and withdraw buttons. It decides nothing: it draws
// what the military controller gives and reports the player's moves.
#include <array>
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
#include "platform/ui/Radio.h"

namespace quorvel::model {
class GeneralModel;
class ListCollection;
}  // namespace quorvel::model
namespace quorvel::objects {
class Army;
}
namespace quorvel::view::components {
class DropContainer;
}

namespace quorvel::view::military {

class BuZhenView : public View {
 public:
  static constexpr const char* Key = "BuZhen";
  static constexpr int ViewType_ArmyUnits = 1;
  static constexpr int ViewType_Alternates = 2;
  static constexpr const char* DragFormat = "armyUnit-drag-format";
  BuZhenView();

  std::function<void()> onBtnBuZhenBuChong;
  std::function<void()> onBtnBuZhenCheXia;
  std::function<void()> onBtnYuanJun;
  std::function<void()> onBtnBuDui;
  std::function<void(int cell)> onRadioBuZhenSelectedChange;
  std::function<void(std::shared_ptr<model::GeneralModel>)> onWuJiangListSelectedChange;
  std::function<void(int source, int target)> onArmyUnitDragDropComplete;
  // A touch on an idle general's skill icon, with the skill.
  std::function<void(int skill)> onSkillClick;

  // The row's texts: the army type names (index = type) and the soldiers a
  // unit holds.
  void setRowTexts(std::array<std::string, 4> armyTypeNames, int capacity);
  void setGeneralListDataProvider(std::shared_ptr<model::ListCollection> generals);
  void setArmyLevels(int qiang, int dao, int gong);
  void setArmyNum(int armyType, int64_t free);
  void setTotalArmyNum(int64_t total);
  void setArmyUnitsNum(int manned, int max);
  void setAlternateNum(int manned, int max);
  // A cell 0-8: the leader's figure (0: empty), type, soldiers of capacity.
  void setArmyUnit(int cell, int figure, int armyType, int soldiers, int capacity);
  void setArmyPosEnable(int cell, bool enabled);
  int selectedPos() const;
  void clearSelection();
  void showViewType(int mode);
  int viewType() const { return mViewType; }
  bool modified = false;
  // For tests and the guide: the cell's block (null when empty) and count.
  std::shared_ptr<objects::Army> armyAt(int cell) const;
  std::string countAt(int cell) const;
  platform::display::DisplayObjectPtr firstGeneral() const;

  Bound<platform::ui::Panel> mPanel_Right{this, "Panel_Right", WireButtons};
  Bound<platform::ui::Panel> mPanel_List{this, "Panel_List"};
  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::Panel> mPanel_Qiang{this, "Panel_Qiang"};
  Bound<platform::ui::Panel> mPanel_Dao{this, "Panel_Dao"};
  Bound<platform::ui::Panel> mPanel_Gong{this, "Panel_Gong"};
  Bound<platform::ui::Panel> mPanel_Desc{this, "Panel_Desc"};
  Bound<platform::ui::List> mList_BuZhen{this, "List_BuZhen", &BuZhenView::onListChange};
  Bound<platform::ui::Label> mLab_WujiangShu{this, "Lab_WujiangShu"};
  Bound<platform::ui::Label> mLab_Qianglv{this, "Lab_Qianglv"};
  Bound<platform::ui::Label> mLab_Daolv{this, "Lab_Daolv"};
  Bound<platform::ui::Label> mLab_Gonglv{this, "Lab_Gonglv"};
  Bound<platform::ui::Label> mLab_Qiangshu{this, "Lab_Qiangshu"};
  Bound<platform::ui::Label> mLab_Daoshu{this, "Lab_Daoshu"};
  Bound<platform::ui::Label> mLab_Gongshu{this, "Lab_Gongshu"};
  Bound<platform::ui::Label> mLab_Bingli{this, "Lab_Bingli"};
  Bound<platform::ui::Label> mLab_Buduidangqian{this, "Lab_Buduidangqian"};
  Bound<platform::ui::Label> mLab_Buduishangxian{this, "Lab_Buduishangxian"};
  Bound<platform::ui::Label> mLab_YuanJundangqian{this, "Lab_YuanJundangqian"};
  Bound<platform::ui::Label> mLab_YuanJunShangXian{this, "Lab_YuanJunShangXian"};
  Bound<platform::ui::Button> mBtn_BuZhenBuChong{this, "Btn_BuZhenBuChong",
                                                 &BuZhenView::onBtnBuZhenBuChong};
  Bound<platform::ui::Button> mBtn_BuZhenCheXia{this, "Btn_BuZhenCheXia",
                                                &BuZhenView::onBtnBuZhenCheXia};
  Bound<platform::ui::Button> mBtn_YuanJun{this, "Btn_YuanJun", &BuZhenView::onBtnYuanJun};
  Bound<platform::ui::Button> mBtn_Budui{this, "Btn_Budui", &BuZhenView::onBtnBuDui};
  Bound<platform::ui::ImageLoader> mImg_Zhongjun{this, "Img_Zhongjun"};
  Bound<platform::ui::ImageLoader> mImg_Qianjun{this, "Img_Qianjun"};
  Bound<platform::ui::ImageLoader> mImg_Houjun{this, "Img_Houjun"};
  Bound<platform::ui::Radio> mRab_BuZhen1{this, "Rab_BuZhen1"};
  Bound<platform::ui::Radio> mRab_BuZhen2{this, "Rab_BuZhen2"};
  Bound<platform::ui::Radio> mRab_BuZhen3{this, "Rab_BuZhen3"};
  Bound<platform::ui::Radio> mRab_BuZhen4{this, "Rab_BuZhen4"};
  Bound<platform::ui::Radio> mRab_BuZhen5{this, "Rab_BuZhen5"};
  Bound<platform::ui::Radio> mRab_BuZhen6{this, "Rab_BuZhen6"};
  Bound<platform::ui::Radio> mRab_BuZhen7{this, "Rab_BuZhen7"};
  Bound<platform::ui::Radio> mRab_BuZhen8{this, "Rab_BuZhen8"};
  Bound<platform::ui::Radio> mRab_BuZhen9{this, "Rab_BuZhen9"};

 protected:
  void initSubControls() override;
  void releaseResource() override;
  void onAddedToStage() override;

 private:
  struct Cell {
    std::shared_ptr<platform::ui::Radio> radio;
    std::shared_ptr<components::DropContainer> drop;
    std::shared_ptr<objects::Army> army;
  };
  platform::ui::Radio& radio(int cell) const;
  void onListChange();
  void onCellChange(int cell);
  void markers(int cell, bool shown);

  std::array<Cell, 9> mCells;
  std::shared_ptr<platform::ui::ToggleGroup> mGroup;
  std::shared_ptr<model::ListCollection> mGenerals;
  std::array<std::string, 4> mArmyTypeNames;
  int mCapacity = 0;
  int mViewType = 0;
  int mMaxAlternate = 0;
};

}  // namespace quorvel::view::military
