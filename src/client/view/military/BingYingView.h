/*
 * Binds the controls of three like army rows through a macro and lets the owner fill them with
 * plain values. The owner sets the callbacks and passes an Army for a type to setArmy; presses go
 * out through the callbacks, which carry no arguments. The private Row is the inner counterpart of
 * Army: it points at the controls that show one type's values, and mCounters holds the countdowns.
 */
#pragma once
// The barracks screen: per army type its level, name, combat values with the
// research bonus, idle soldiers and recruit speed, and either its recruit
// button or, while this barracks recruits it, a countdown and a speed-up
// button; the lord's population and the barracks' upgrade.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/components/TimeCounter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::military {

class BingYingView : public View {
 public:
  static constexpr const char* Key = "BingYing";
  BingYingView();

  // The buttons below are bound to these members themselves, not to methods, so the owner assigns
  // a function here to be told of a press.
  std::function<void()> onBtnShengji;
  std::function<void()> onBtnQiangdunzhaomu;
  std::function<void()> onBtnDaozhaomu;
  std::function<void()> onBtnGongzhaomu;
  // Shared by the three speed-up buttons, so it doesn't tell which type's button was pressed.
  std::function<void()> onBtnJiaSu;
  std::function<void()> onBtnQiangDunBingFenPei;
  std::function<void()> onBtnDaoBingFenPei;
  std::function<void()> onBtnGongBingFenPei;

  // One type's values for setArmy. The default armyType of 0 is out of range, so an Army left
  // unfilled changes nothing.
  struct Army {
    int armyType = 0;
    std::string name;
    int level = 0, available = 0, total = 0;
    int attack = 0, defence = 0, hp = 0, attackAdd = 0, defenceAdd = 0, hpAdd = 0;
    // Milliseconds of recruitment left; above 0 the row shows as busy.
    int64_t msLeft = 0;
    std::string speedText;  // the recruit speed, written by whoever fills the row
  };
  // Types 1 to 3; any other is ignored.
  void setArmy(const Army& army);
  // 0: all three recruit buttons enabled; else only that type's.
  void setTrainingType(int armyType);
  // Shown as a whole number, with the fraction cut off.
  void setRenKou(double population);
  void setBtnShengjiEnable(bool enabled);
  // Tells whether the button is visible, be it enabled or not; false for a type outside 1 to 3.
  bool recruitShown(int armyType) const;

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main"};
  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::Panel> mPanel_Zhengbing{this, "Panel_Zhengbing", WireButtons};
  Bound<platform::ui::Panel> mPanel_Qiangdun1{this, "Panel_Qiangdun1"};
  Bound<platform::ui::Panel> mPanel_Dao1{this, "Panel_Dao1"};
  Bound<platform::ui::Panel> mPanel_Gong1{this, "Panel_Gong1"};
  Bound<platform::ui::Label> mLab_Renkou{this, "Lab_Renkou"};
  Bound<platform::ui::Button> mBtn_Shengji{this, "Btn_Shengji", &BingYingView::onBtnShengji};
// P goes into most names, N into the name label's and B into the BingFenPei button's, since the
// layout spells them differently. The arguments Qiangdun, Qiang, QiangDun make
// mLab_Qiangdungongji, bound to "Lab_Qiangdungongji", as well as mLab_QiangName1 and
// mBtn_QiangDunBingFenPei. The button entries paste callback names too, so the callbacks above
// must keep exactly these spellings.
#define QV_ARMY_ROW(P, N, B)                                                                       \
  Bound<platform::ui::ImageLoader> mImg_##P##1 {this, "Img_" #P "1"};                              \
  Bound<platform::ui::Label> mLab_##N##Name1{this, "Lab_" #N "Name1"};                             \
  Bound<platform::ui::Label> mLab_##P##binglv1{this, "Lab_" #P "binglv1"};                         \
  Bound<platform::ui::Label> mLab_##P##gongji{this, "Lab_" #P "gongji"};                           \
  Bound<platform::ui::Label> mLab_##P##fangyu{this, "Lab_" #P "fangyu"};                           \
  Bound<platform::ui::Label> mLab_##P##xueliang{this, "Lab_" #P "xueliang"};                       \
  Bound<platform::ui::Label> mLab_##P##gongji1{this, "Lab_" #P "gongji1"};                         \
  Bound<platform::ui::Label> mLab_##P##fangyu1{this, "Lab_" #P "fangyu1"};                         \
  Bound<platform::ui::Label> mLab_##P##xueliang1{this, "Lab_" #P "xueliang1"};                     \
  Bound<platform::ui::Label> mLab_##P##kongxian{this, "Lab_" #P "kongxian"};                       \
  Bound<platform::ui::Label> mLab_##P##zongliang{this, "Lab_" #P "zongliang"};                     \
  Bound<platform::ui::Label> mLab_##P##lengque{this, "Lab_" #P "lengque"};                         \
  Bound<platform::ui::Button> mBtn_##P##zhaomu{this, "Btn_" #P "zhaomu",                           \
                                               &BingYingView::onBtn##P##zhaomu};                   \
  Bound<platform::ui::Button> mBtn_##P##jiasu{this, "Btn_" #P "jiasu", &BingYingView::onBtnJiaSu}; \
  Bound<platform::ui::Button> mBtn_##B##BingFenPei{this, "Btn_" #B "BingFenPei",                   \
                                                   &BingYingView::onBtn##B##BingFenPei};
  QV_ARMY_ROW(Qiangdun, Qiang, QiangDun)
  QV_ARMY_ROW(Dao, Dao, Dao)
  QV_ARMY_ROW(Gong, Gong, Gong)
#undef QV_ARMY_ROW

 protected:
  void initSubControls() override;
  void releaseControl() override;

 private:
  // Filled by position in row(). The labels share one type, so two of them swapped here or there
  // would still compile and show their values in each other's place.
  struct Row {
    platform::ui::ImageLoader* picture;
    platform::ui::Label *name, *level, *attack, *defence, *hp, *attackAdd, *defenceAdd, *hpAdd,
        *available, *speed, *countdown;
    platform::ui::Button *recruit, *speedUp;
  };
  // Takes 1 to 3; another value gets the controls of type 3.
  Row row(int armyType) const;
  // No countdown: the recruit button shows, enabled.
  void idleRow(int armyType);
  // The index is the army type minus 1. The pointers are null before initSubControls and after
  // releaseControl, which is why setArmy tests them.
  std::array<std::unique_ptr<components::TimeCounter>, 3> mCounters;
};

}  // namespace quorvel::view::military
