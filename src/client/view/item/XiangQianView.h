#pragma once
// The inlay screen: every piece of equipment and the bag's gem stacks in two
// rows, the chosen piece with its three holes (drill, inlay candidates,
// mounted gems with a take-out button over them), the inlay cost and the
// inlay button. It only shows and reports; the item controller acts.
#include <array>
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
#include "platform/ui/ToggleGroup.h"

namespace quorvel::model {
class ItemModel;
class ListCollection;
}  // namespace quorvel::model

namespace quorvel::view::item {

class XiangQianView : public View {
 public:
  static constexpr const char* Key = "XiangQian";
  static constexpr int Holes = 3;
  XiangQianView();

  std::function<void()> onBtnXiangQian;
  std::function<void(std::shared_ptr<model::ItemModel>)> onListGemSelectChanged;
  std::function<void(std::shared_ptr<model::ItemModel>)> onListEquipSelectChanged;
  // The slot whose chosen state changed (0 to 2).
  std::function<void(int)> onGemHoleSelectedChanged;
  // The overlay over a slot: drill, or take the gem out.
  std::function<void(int)> onBtnGemHole;
  // A tap on a slot itself (0 to 2), told before the slot's chosen state
  // changes: the controller tells a tap on the chosen slot from one that
  // chooses it.
  std::function<void(int)> onGemHoleClick;

  // The text of an equipment row nobody wears ("NotEquip").
  void setNotEquipText(std::string text) { mNotEquip = std::move(text); }
  void setEquipsList(std::shared_ptr<model::ListCollection> equips);
  void setGemsList(std::shared_ptr<model::ListCollection> gems);
  void setEquipsNumber(int n);
  void setGemsNumber(int n);
  void setCost(int cost);
  void setBtnMountEnabled(bool enabled);
  // An empty name blanks the area.
  void setEquip(const std::string& itemName, const std::string& nameStyle, int icon, int quality,
                const std::string& attrName, int attrValue);
  // A gem (active with a name), a drilled empty hole (active, no name) or an
  // undrilled one; the tick only for a mounted gem; emptyText in an empty hole.
  void setGemHole(int index, const std::string& itemName, int icon, int quality,
                  const std::string& attrName, int attrValue, bool isCandidate, bool active,
                  const std::string& emptyText);
  std::shared_ptr<model::ItemModel> selectedEquip() const;
  int selectedEquipIndex() const { return mList_ZhuangBei->selectedIndex(); }
  void setSelectedEquipIndex(int index);
  int selectedHoleIndex() const;
  void cancelGemSelected();
  void cancelHoleSelected();
  platform::display::DisplayObjectPtr firstEquip() const;
  platform::display::DisplayObjectPtr firstGem() const;

  Bound<platform::ui::List> mList_ZhuangBei{this, "List_ZhuangBei", &XiangQianView::onEquipList};
  Bound<platform::ui::Label> mLab_ZhuangBeiShuLiang{this, "Lab_ZhuangBeiShuLiang"};
  Bound<platform::ui::List> mList_BaoShi{this, "List_BaoShi", &XiangQianView::onGemList};
  Bound<platform::ui::Label> mlab_BaoShiShuLiang{this, "lab_BaoShiShuLiang"};
  Bound<platform::ui::Panel> mPanel_ZhuangBeiGeZi{this, "Panel_ZhuangBeiGeZi"};
  Bound<platform::ui::ImageLoader> mImg_ZhuangBei{this, "Img_ZhuangBei"};
  Bound<platform::ui::Label> mLab_XiangQianWuQiMing{this, "Lab_XiangQianWuQiMing"};
  Bound<platform::ui::Panel> mPanel_ZhuangBeiXingXing{this, "Panel_ZhuangBeiXingXing"};
  Bound<platform::ui::Label> mLab_XiangQianTongShuai{this, "Lab_XiangQianTongShuai"};
  Bound<platform::ui::Label> mLab_XiangQianShuXing1{this, "Lab_XiangQianShuXing1"};
  Bound<platform::ui::Radio> mPanel_BaoShiGeZi1{this, "Panel_BaoShiGeZi1",
                                                &XiangQianView::onHole<0>};
  Bound<platform::ui::Radio> mPanel_BaoShiGeZi2{this, "Panel_BaoShiGeZi2",
                                                &XiangQianView::onHole<1>};
  Bound<platform::ui::Radio> mPanel_BaoShiGeZi3{this, "Panel_BaoShiGeZi3",
                                                &XiangQianView::onHole<2>};
  Bound<platform::ui::Label> mLab_XiangQianXiaoHao1{this, "Lab_XiangQianXiaoHao1"};
  Bound<platform::ui::Button> mBtn_XiangQian{this, "Btn_XiangQian", &XiangQianView::onBtnXiangQian};

  // The overlays, made by the screen over the three slots.
  std::array<std::shared_ptr<platform::ui::Button>, Holes> mBtnGrid{};

  void playEffect() { playItemEffect(*this, "xiangqian", 80, 290); }

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  template <int Index>
  void onHole() {
    if (onGemHoleSelectedChanged) onGemHoleSelectedChanged(Index);
  }
  void onEquipList();
  void onGemList();
  platform::ui::Radio& slot(int index) const;
  std::shared_ptr<platform::ui::ToggleGroup> mHoleGroup;
  std::shared_ptr<model::ListCollection> mEquips;
  std::shared_ptr<model::ListCollection> mGems;
  std::string mNotEquip = " ";
};

}  // namespace quorvel::view::item
