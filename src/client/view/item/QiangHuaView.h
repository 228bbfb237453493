#pragma once
// The strengthening screen: the lord's generals in a row and, for the chosen
// one, the weapon, armour and ornament with what the next strengthening adds
// and costs, each with strengthen, advance and refine. It only shows and
// reports; the item controller fills it and acts.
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

namespace quorvel::model {
class GeneralModel;
class ListCollection;
}  // namespace quorvel::model

namespace quorvel::view::item {

class QiangHuaView : public View {
 public:
  static constexpr const char* Key = "QiangHua";
  static constexpr int Rows = 3;
  QiangHuaView();

  // The row index 0 to 2.
  std::function<void(int)> onBtnQiangHua;
  std::function<void(int)> onBtnJinJie;
  std::function<void(int)> onBtnRongLian;
  std::function<void(std::shared_ptr<model::GeneralModel>)> onWuJiangListChange;

  struct Row {
    std::string itemName;
    int icon = 0;
    int level = 0;
    int quality = 0;
    int refine = 0;
    int type = 0;
    std::string typeName;
    int value = 0;
    int add = 0;
    int cost = 0;
    int64_t money = 0;
    bool upgrade = false;
    bool canRefine = false;
  };

  void setGeneralList(std::shared_ptr<model::ListCollection> generals);
  void setSelectedIndex(int index);
  std::shared_ptr<model::GeneralModel> selectedGeneral() const;
  // An empty name empties the row and disables its buttons.
  void setEquip(int index, const Row& row);
  // The first drawn row of a general who wears anything (the guide's target).
  platform::display::DisplayObjectPtr firstEquipedGeneral() const;

  Bound<platform::ui::List> mList_WuJiangQiangHua{this, "List_WuJiangQiangHua",
                                                  &QiangHuaView::onList};
  Bound<platform::ui::Panel> mPanel_Bottom{this, "Panel_Bottom", WireButtons};
  Bound<platform::ui::Panel> mPanel_QiangHua1{this, "Panel_QiangHua1"};
  Bound<platform::ui::Panel> mPanel_QiangHua2{this, "Panel_QiangHua2"};
  Bound<platform::ui::Panel> mPanel_QiangHua3{this, "Panel_QiangHua3"};
  Bound<platform::ui::ImageLoader> mImg_QiangHuaTuBIao1{this, "Img_QiangHuaTuBIao1"};
  Bound<platform::ui::ImageLoader> mImg_QiangHuaTuBIao2{this, "Img_QiangHuaTuBIao2"};
  Bound<platform::ui::ImageLoader> mImg_QiangHuaTuBIao3{this, "Img_QiangHuaTuBIao3"};
  Bound<platform::ui::Label> mLab_QiangHua1{this, "Lab_QiangHua1"};
  Bound<platform::ui::Label> mLab_QiangHua2{this, "Lab_QiangHua2"};
  Bound<platform::ui::Label> mLab_QiangHua3{this, "Lab_QiangHua3"};
  Bound<platform::ui::Label> mLab_QiangHua4{this, "Lab_QiangHua4"};
  Bound<platform::ui::Label> mLab_QiangHua5{this, "Lab_QiangHua5"};
  Bound<platform::ui::Label> mLab_QiangHua6{this, "Lab_QiangHua6"};
  Bound<platform::ui::Label> mLab_QiangHua7{this, "Lab_QiangHua7"};
  Bound<platform::ui::Label> mLab_QiangHua8{this, "Lab_QiangHua8"};
  Bound<platform::ui::Label> mLab_QiangHua9{this, "Lab_QiangHua9"};
  Bound<platform::ui::Label> mLab_QiangHua10{this, "Lab_QiangHua10"};
  Bound<platform::ui::Label> mLab_QiangHua11{this, "Lab_QiangHua11"};
  Bound<platform::ui::Label> mLab_QiangHua12{this, "Lab_QiangHua12"};
  Bound<platform::ui::Button> mBtn_QiangHua1{this, "Btn_QiangHua1", &QiangHuaView::onRow<0, 0>};
  Bound<platform::ui::Button> mBtn_JinJie1{this, "Btn_JinJie1", &QiangHuaView::onRow<1, 0>};
  Bound<platform::ui::Button> mBtn_RongLian1{this, "Btn_RongLian1", &QiangHuaView::onRow<2, 0>};
  Bound<platform::ui::Button> mBtn_QiangHua2{this, "Btn_QiangHua2", &QiangHuaView::onRow<0, 1>};
  Bound<platform::ui::Button> mBtn_JinJie2{this, "Btn_JinJie2", &QiangHuaView::onRow<1, 1>};
  Bound<platform::ui::Button> mBtn_RongLian2{this, "Btn_RongLian2", &QiangHuaView::onRow<2, 1>};
  Bound<platform::ui::Button> mBtn_QiangHua3{this, "Btn_QiangHua3", &QiangHuaView::onRow<0, 2>};
  Bound<platform::ui::Button> mBtn_JinJie3{this, "Btn_JinJie3", &QiangHuaView::onRow<1, 2>};
  Bound<platform::ui::Button> mBtn_RongLian3{this, "Btn_RongLian3", &QiangHuaView::onRow<2, 2>};

  // The strengthening effects on a row (0 to 2).
  void playEffect(int row);

 protected:
  void initSubControls() override;

 private:
  template <int Kind, int Index>
  void onRow() {
    auto& fn = Kind == 0 ? onBtnQiangHua : Kind == 1 ? onBtnJinJie : onBtnRongLian;
    if (fn) fn(Index);
  }
  void onList();
  std::shared_ptr<model::ListCollection> mGenerals;
};

}  // namespace quorvel::view::item
