#pragma once
// The pre-battle screen: both sides' leading general (head, stars, name,
// level), power and troops by army type; up to four rewards, the experience,
// the recovery rate, the lord's action points and the fight's cost, and the
// go button. The battle controller fills it; the go button's checks and the
// request are the fight flow's.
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
#include "platform/ui/ProgressBar.h"

namespace quorvel::view {

class ZhanDouXinXiView : public View {
 public:
  static constexpr const char* Key = "ZhanDouXinXi";
  static constexpr int Rewards = 4;
  ZhanDouXinXiView();

  std::function<void()> onBtnChuZhan;

  // Side 1 is the own side, 2 the enemy.
  void setHeadIcon(int side, int figure);
  void setQuality(int side, int quality);
  void setName(int side, const std::string& name);
  void setLevel(int side, int level);
  void setPower(int side, int power);
  // Army type 1 spear, 2 blade, 3 bow.
  void setTroops(int side, int armyType, long long troops);
  void setExp(double exp);
  void setRecover(double percent);
  void setXingDongLi(int value, int maximum);
  void setXingDongLiXiaoHao(int cost);
  // Index 0 to 3; an empty name hides the slot.
  void setJiangLi(int index, const std::string& name, int icon, int count, int quality);

  Bound<platform::ui::Panel> mPanel_Blue{this, "Panel_Blue"};
  Bound<platform::ui::Panel> mPanel_Red{this, "Panel_Red"};
  Bound<platform::ui::ImageLoader> mImg_Head{this, "Img_Head"};
  Bound<platform::ui::ImageLoader> mImg_Head1{this, "Img_Head1"};
  Bound<platform::ui::Panel> mPanel_Wujiangxingxing{this, "Panel_Wujiangxingxing"};
  Bound<platform::ui::Panel> mPanel_Wujiangxingxing1{this, "Panel_Wujiangxingxing1"};
  Bound<platform::ui::Label> mLabel_Name{this, "Label_Name"};
  Bound<platform::ui::Label> mLabel_Name1{this, "Label_Name1"};
  Bound<platform::ui::Label> mLabel_Level{this, "Label_Level"};
  Bound<platform::ui::Label> mLabel_Level1{this, "Label_Level1"};
  Bound<platform::ui::Label> mLabel_ZhanLi{this, "Label_ZhanLi"};
  Bound<platform::ui::Label> mLabel_ZhanLi2{this, "Label_ZhanLi2"};
  Bound<platform::ui::Label> mLabel_Bing11{this, "Label_Bing11"};
  Bound<platform::ui::Label> mLabel_Bing12{this, "Label_Bing12"};
  Bound<platform::ui::Label> mLabel_Bing21{this, "Label_Bing21"};
  Bound<platform::ui::Label> mLabel_Bing22{this, "Label_Bing22"};
  Bound<platform::ui::Label> mLabel_Bing31{this, "Label_Bing31"};
  Bound<platform::ui::Label> mLabel_Bing32{this, "Label_Bing32"};
  Bound<platform::ui::Label> mLabel_JingYan{this, "Label_JingYan"};
  Bound<platform::ui::Label> mLabel_HuiFu{this, "Label_HuiFu"};
  Bound<platform::ui::Label> mLabel_XingDongLi{this, "Label_XingDongLi"};
  Bound<platform::ui::ProgressBar> mPrg_XingDongLi{this, "Prg_XingDongLi"};
  Bound<platform::ui::Label> mLabel_XingDongLiXiaoHao{this, "Label_XingDongLiXiaoHao"};
  Bound<platform::ui::Button> mBtn_ChuZhan{this, "Btn_ChuZhan", &ZhanDouXinXiView::onBtnChuZhan};

  struct Reward {
    Bound<platform::ui::Panel> holder, frame;
    Bound<platform::ui::ImageLoader> icon;
    Bound<platform::ui::Panel> stars;
    Bound<platform::ui::Label> name, count;
  };
  Reward reward(int n) {
    const std::string k = std::to_string(n);
    return Reward{{this, "Panel_JiangLi" + k + "s"}, {this, "Panel_JiangLi" + k},
                  {this, "Img_JiangLiTuBiao" + k},   {this, "Panel_JiangLiXingXing" + k},
                  {this, "Label_JiangLi" + k},       {this, "Lab_JiangLi1" + k}};
  }
  std::array<Reward, Rewards> mRewards{reward(1), reward(2), reward(3), reward(4)};

 protected:
  void releaseResource() override;

 private:
  components::HeldTextures mIcons;
};

}  // namespace quorvel::view
