/*
 * Joins the arena layout to the code that drives it: the Bound members name the layout's controls,
 * presses leave through the std::function members, and figures come in through the setters.
 * Opponents are addressed by slot index, which slot() turns into one of three radios. setTarget
 * fills a slot, selectedTargetIndex tells which one is chosen, and cancelSelect clears the choice.
 */
#pragma once
// The arena: the lord's own record, the award of his rank tier, the score
// bar, the two claim buttons, the challenges left and three opponents to
// choose from. It only shows and reports; the arena controller fills it.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Radio.h"

namespace quorvel::view::arena {

// Holds no arena state of its own: figures, enabled flags and the choice live in the controls, so
// they must be set again if the controls are built anew.
class JingJiChangView : public View {
 public:
  static constexpr const char* Key = "JingJiChang";
  // The loops over the opponents run to this count; slot(), with its cases 0 to 2, and the three
  // radio members must change with it.
  static constexpr int Slots = 3;
  JingJiChangView();

  // The claim of the rank award, from mBtn_Lingqu; onBtnJiFenLingqu is the claim of the score
  // award, from mBtn_Lingqu2.
  std::function<void()> onBtnPaiMingLingqu;
  std::function<void()> onBtnJiFenLingqu;
  std::function<void()> onBtnZengjia;
  std::function<void()> onBtnPaiMing;
  std::function<void()> onBtnShuaxin;
  std::function<void()> onBtnTiaozhan;

  void setKingName(const std::string& name);
  void setKingHead(int kingdom);
  void setWin(int v);
  void setLoss(int v);
  void setRank(int v);
  void setWinStreak(int v);
  void setWinStreakRecord(int v);
  // The count, and the buttons: challenge while above 0, buy only at 0.
  void setTimes(int v);
  // Sets the challenge button alone, leaving the count and the buy button; the next setTimes
  // decides it anew.
  void setBtnTiaozhanEnabled(bool enabled);
  // "score/maximum" and the bar (a maximum of 0 shows it empty).
  void setScore(int score, int maxScore);
  void setRankAward(int reputation, int money, const std::string& giftName);
  // The score amount comes first and both are int64_t, so swapped arguments would compile and open
  // the wrong claim button. An amount above 0 enables its button.
  void setAward(int64_t scoreAward, int64_t rankAward);
  // Slot 0 to 2; others are ignored. A slot with no name cannot be chosen.
  void setTarget(int index, const std::string& name, int kingdom, int rank, int score, int win,
                 int loss);
  // Gives 0 to 2 for the first selected slot, or -1 when none is selected.
  int selectedTargetIndex() const;
  void cancelSelect();

  Bound<platform::ui::Panel> mPanel_Left{this, "Panel_Left", WireButtons};
  Bound<platform::ui::Panel> mPanel_Player{this, "Panel_Player"};
  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::Panel> mPanel_Title1{this, "Panel_Title1"};
  Bound<platform::ui::Panel> mPanel_Right{this, "Panel_Right", WireButtons};
  Bound<platform::ui::Panel> mPanel_Jiangli{this, "Panel_Jiangli"};
  Bound<platform::ui::ImageLoader> mImg_Player{this, "Img_Player"};
  Bound<platform::ui::Label> mLable_Name{this, "Lable_Name"};
  Bound<platform::ui::Label> mLabel_YongWu{this, "Label_YongWu"};
  Bound<platform::ui::Label> mLabel_Shenglicishu{this, "Label_Shenglicishu"};
  Bound<platform::ui::Label> mLabel_Shibaicishu{this, "Label_Shibaicishu"};
  Bound<platform::ui::Label> mLable_Chenghao{this, "Lable_Chenghao"};
  Bound<platform::ui::Label> mLabel_Jifen{this, "Label_Jifen"};
  Bound<platform::ui::ProgressBar> mPrg_Jifen{this, "Prg_Jifen"};
  Bound<platform::ui::Button> mBtn_Lingqu{this, "Btn_Lingqu", &JingJiChangView::onBtnPaiMingLingqu};
  Bound<platform::ui::Button> mBtn_Lingqu2{this, "Btn_Lingqu2", &JingJiChangView::onBtnJiFenLingqu};
  Bound<platform::ui::Label> mLabel_Shengwang{this, "Label_Shengwang"};
  Bound<platform::ui::Label> mLabel_Tongbi{this, "Label_Tongbi"};
  Bound<platform::ui::Label> mLab_BaoShi{this, "Lab_BaoShi"};
  Bound<platform::ui::ImageLoader> mImg_Wuqitubiao{this, "Img_Wuqitubiao"};
  // Has no callback and is hidden at every build.
  Bound<platform::ui::Button> mBtn_JiangLiShuoMing{this, "Btn_JiangLiShuoMing"};
  Bound<platform::ui::Label> mLabel_Liansheng{this, "Label_Liansheng"};
  Bound<platform::ui::Label> mLabel_Lianshengjilu{this, "Label_Lianshengjilu"};
  Bound<platform::ui::Label> mLabel_Tiaozhancishu{this, "Label_Tiaozhancishu"};
  Bound<platform::ui::Button> mBtn_Zengjia{this, "Btn_Zengjia", &JingJiChangView::onBtnZengjia};
  Bound<platform::ui::Button> mBtn_PaiMing{this, "Btn_PaiMing", &JingJiChangView::onBtnPaiMing};
  Bound<platform::ui::Radio> mRadio_Wanjia1{this, "Radio_Wanjia1"};
  Bound<platform::ui::Radio> mRadio_Wanjia2{this, "Radio_Wanjia2"};
  Bound<platform::ui::Radio> mRadio_Wanjia3{this, "Radio_Wanjia3"};
  Bound<platform::ui::Button> mBtn_Shuaxin{this, "Btn_Shuaxin", &JingJiChangView::onBtnShuaxin};
  // Reports the press without the chosen slot; a handler has to ask selectedTargetIndex, which may
  // give -1.
  Bound<platform::ui::Button> mBtn_Tiaozhan{this, "Btn_Tiaozhan", &JingJiChangView::onBtnTiaozhan};

 protected:
  void initSubControls() override;
  void onViewShow() override;

 private:
  // Null for an index outside 0 to 2; the caller does not own the pointer.
  platform::ui::Radio* slot(int index) const;
};

}  // namespace quorvel::view::arena
