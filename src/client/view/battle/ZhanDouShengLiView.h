#pragma once
// The result screen that ends every played or shown fight: victory or
// defeat, both sides' losses, the experience and up to five rewards, and one
// button that claims the award and closes. The battle controller fills it
// and runs the way back when it closes.
#include <array>
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/components/HeldTextures.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view {

class ZhanDouShengLiView : public View {
 public:
  static constexpr const char* Key = "ZhanDouShengLi";
  static constexpr int Slots = 5;
  ZhanDouShengLiView();

  std::function<void()> onZhanDouShengLi;

  void setSuccess(bool success);
  void setEnemyLoss(double loss);
  void setSelfLoss(double loss);
  void setExp(double exp);
  // Index 0 to 4; a name that is empty or "ERROR" empties the slot.
  void setJiangLi(int index, const std::string& itemName, int itemIcon, int itemNum,
                  int itemQuality);

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::ImageLoader> mImg_ShengLi{this, "Img_ShengLi"};
  Bound<platform::ui::Label> mLab_ShiBaiXinXI{this, "Lab_ShiBaiXinXI"};
  Bound<platform::ui::Label> mLab_WenZi4{this, "Lab_WenZi4"};
  Bound<platform::ui::Label> mLab_WenZi5{this, "Lab_WenZi5"};
  Bound<platform::ui::Label> mLab_WenZi7{this, "Lab_WenZi7"};
  Bound<platform::ui::Button> mBtn_ZhanDouShengLi{this, "Btn_ZhanDouShengLi",
                                                  &ZhanDouShengLiView::onZhanDouShengLi};
  struct Slot {
    Bound<platform::ui::Label> name, count;
    Bound<platform::ui::Panel> frame;
    Bound<platform::ui::ImageLoader> icon;
    Bound<platform::ui::Panel> stars;
  };
  Slot slot(int n) {
    const std::string k = std::to_string(n);
    return Slot{{this, "Lab_JiangLiZi" + k},
                {this, "Lab_JiangLiShuZi" + k},
                {this, "Lab_JiangLiTu" + k},
                {this, "Img_JiangLiTu" + k},
                {this, "Panel_Star" + k}};
  }
  std::array<Slot, Slots> mSlots{slot(1), slot(2), slot(3), slot(4), slot(5)};

 protected:
  void initSubControls() override;
  void releaseResource() override;

 private:
  components::HeldTextures mIcons;
};

}  // namespace quorvel::view
