#pragma once
// One cell of the tower's row, built from "Pan_WuJiang" of the layout
// "GuoGuanZhanJiang": a general's small head or an item icon, the name, an
// arrow, the stars, the slain and obtained stamps and the highlighted frame
// of the current target; and its row renderer, which fills it from the row's
// cell record a tap selects the row, which the campaign screen reports.
#include <functional>
#include <memory>
#include <string>

#include "client/view/ViewBindings.h"
#include "platform/display/Container.h"
#include "platform/ui/ItemRenderer.h"

namespace platform::ui {
class ImageLoader;
class Label;
class Panel;
}  // namespace platform::ui

namespace quorvel::view::campaign {

class GuoGuanZhanJiangItem {
 public:
  static constexpr const char* PartName = "Pan_WuJiang";
  static constexpr const char* LayoutName = "GuoGuanZhanJiang";
  // The stamps' box, at (4, 4) in the frame: a row along the picture's top.
  static constexpr double StampWidth = 96, StampHeight = 40;
  GuoGuanZhanJiangItem();
  const std::shared_ptr<platform::display::Container>& displayObject() const { return mRoot; }
  void setItemName(const std::string& name, bool isAward);
  void setIcon(int icon, bool isAward);
  void setQuality(int quality);
  void setArrowVisible(bool visible);
  // Takes the obtained stamp off; locked shows no slain stamp, open shows it.
  void setLock(bool lock);
  void showAwarded();
  void setCurrentTarget(bool current);
  bool slainShown() const;
  bool awardedShown() const;
  const platform::ui::ImageLoader& slainStamp() const { return *mSlain; }
  const platform::ui::ImageLoader& awardedStamp() const { return *mAwarded; }
  bool currentShown() const { return mCurrent; }

  std::shared_ptr<platform::ui::Panel> mPanel_GeZi;
  std::shared_ptr<platform::ui::ImageLoader> mIma_TouXiang;
  std::shared_ptr<platform::ui::Label> mLab_WuJiangmMing;
  std::shared_ptr<platform::ui::ImageLoader> mImg_JianTou;
  std::shared_ptr<platform::ui::Panel> mPanel_Star;
  std::shared_ptr<platform::ui::ImageLoader> mImg_Select;
  static const ViewBindingsOf<GuoGuanZhanJiangItem>& bindings();

 private:
  std::shared_ptr<platform::display::Container> mRoot;
  std::shared_ptr<platform::ui::ImageLoader> mSlain, mAwarded;
  bool mCurrent = false;
};

class GuoGuanZhanJiangItemRenderer : public platform::ui::ItemRenderer {
 public:
  // towerIndex reads the tower's current barrier: its cell shows unstamped.
  explicit GuoGuanZhanJiangItemRenderer(std::function<int()> towerIndex);
  const GuoGuanZhanJiangItem& item() const { return mItem; }

 protected:
  void onDataSet() override;

 private:
  GuoGuanZhanJiangItem mItem;
  std::function<int()> mTowerIndex;
};

}  // namespace quorvel::view::campaign
