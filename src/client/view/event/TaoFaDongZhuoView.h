/*
 * Declares the world-boss screen as setters that push values into bound controls and public
 * functions that carry button presses out. Each Bound member ties one control to its name in the
 * layout, and the buttons also name the function member that they fire. The two counters live only
 * between initSubControls and disposeSubControls. Visibility of the attack and clear buttons
 * belongs to setAttackCD and the cooldown's end, while the enabling setters change only whether a
 * button accepts a press.
 */
#pragma once
// The world-boss screen: the troops left of the boss, the five best lords by
// damage with the score of each rank, the lord's own rank, score and
// experience, the own cooldown and the event's countdown, and the attack,
// double attack, cooldown clear, replenish and automatic-mode buttons.
// Exactly one of the attack and the clear button shows: the clear while the
// cooldown runs.
#include <cstdint>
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
#include "platform/ui/ProgressBar.h"

namespace quorvel::view::event {

class TaoFaDongZhuoView : public View {
 public:
  static constexpr const char* Key = "TaoFaDongZhuo";
  // setRank's control arrays hold exactly this many entries; raising the number without adding
  // controls there would read past their ends.
  static constexpr int Lines = 5;
  TaoFaDongZhuoView();
  ~TaoFaDongZhuoView() override;

  // Bound to the buttons by member pointer further down, so renaming one means changing its
  // button's declaration too.
  std::function<void()> onBtnTaoFa, onBtnShuangBeiTaoFa, onBtnQingChuLengQue, onBtnBuBing,
      onBtnZiDongTiaoZhan;
  // Whenever the cooldown countdown stops, for any cause.
  std::function<void()> onTimerCD;

  // The labels show both numbers without their fractions; the bar keeps the value between 0 and
  // full.
  void setBossArmy(double left, double full);
  // line runs from 1 to Lines and other values are ignored. A kingdom outside 1 to 3 gives the
  // flag an empty picture name.
  void setRank(int line, const std::string& name, double hurt, int score, int kingdom);
  void setSelfInfo(int rank, double score, double exp);
  // Milliseconds still to wait. Above 0 the clear button replaces the attack and the countdown
  // starts; 0 or less brings the attack back and resets the counter.
  void setAttackCD(int64_t ms);
  // Milliseconds left of the event, shown by a counter separate from the cooldown's; no button
  // depends on it.
  void setLeftTime(int64_t ms);
  void setBossLv(const std::string& text);
  void setBtnBuBingEnable(bool on) { mBtn_BuBing->setEnabled(on); }
  // Independent of setAttackCD: a disabled attack button stays disabled when the cooldown's end
  // makes it visible again.
  void setBtnTaoFaEnalbed(bool on) { mBtn_TaoFa->setEnabled(on); }
  void setBtnShuangBeiTaoFaEnabled(bool on) { mBtn_ShuangBeiTaoFa->setEnabled(on); }
  void setBtnZiDongTiaoZhanEnable(bool on) { mBtn_ZiDongTiaoZhan->setEnabled(on); }
  // Changes only the number format of the gold label, white when there is enough and red when not;
  // the text and the buttons stay as they are.
  void setGoldEnough(bool enough);

  // The view keeps ownership of both counters. The pointers are null before initSubControls and
  // dangle after disposeSubControls, so they should not be stored.
  components::TimeCounter* cdCounter() const { return mCD.get(); }
  components::TimeCounter* eventCounter() const { return mEvent.get(); }

  Bound<platform::ui::Panel> mPanel_Left{this, "Panel_Left", WireButtons},
      mPanel_Right{this, "Panel_Right", WireButtons}, mPanel_Title{this, "Panel_Title"},
      mPanel_Title3{this, "Panel_Title3"}, mPanel_JiFen{this, "Panel_JiFen"},
      mPanel_JinQian{this, "Panel_JinQian"}, mPanel_HeadBG{this, "Panel_HeadBG"};
  Bound<platform::ui::Label> mLab_ShengYu{this, "Lab_ShengYu"},
      mLab_ZongLiang{this, "Lab_ZongLiang"};
  Bound<platform::ui::ProgressBar> mPro_BingLi{this, "Pro_BingLi"};
  Bound<platform::ui::Label> mLab_Name1{this, "Lab_Name1"}, mLab_Name2{this, "Lab_Name2"},
      mLab_Name3{this, "Lab_Name3"}, mLab_Name4{this, "Lab_Name4"}, mLab_Name5{this, "Lab_Name5"};
  Bound<platform::ui::Label> mLab_ShangHai1{this, "Lab_ShangHai1"},
      mLab_ShangHai2{this, "Lab_ShangHai2"}, mLab_ShangHai3{this, "Lab_ShangHai3"},
      mLab_ShangHai4{this, "Lab_ShangHai4"}, mLab_ShangHai5{this, "Lab_ShangHai5"};
  Bound<platform::ui::Label> mLab_JiFen1{this, "Lab_JiFen1"}, mLab_JiFen2{this, "Lab_JiFen2"},
      mLab_JiFen3{this, "Lab_JiFen3"}, mLab_JiFen4{this, "Lab_JiFen4"},
      mLab_JiFen5{this, "Lab_JiFen5"};
  Bound<platform::ui::ImageLoader> mImg_PlayerGuoJia1{this, "Img_PlayerGuoJia1"},
      mImg_PlayerGuoJia2{this, "Img_PlayerGuoJia2"}, mImg_PlayerGuoJia3{this, "Img_PlayerGuoJia3"},
      mImg_PlayerGuoJia4{this, "Img_PlayerGuoJia4"}, mImg_PlayerGuoJia5{this, "Img_PlayerGuoJia5"};
  Bound<platform::ui::Label> mLab_PaiMing{this, "Lab_PaiMing"},
      mLab_JiangLiJiFen{this, "Lab_JiangLiJiFen"}, mLab_JiangLiJinQian{this, "Lab_JiangLiJinQian"},
      mLab_Lv{this, "Lab_Lv"}, mLab_YuanBaoShu{this, "Lab_YuanBaoShu"},
      mLab_DaoJiShi{this, "Lab_DaoJiShi"}, mLab_HuoDongDaoJiShi{this, "Lab_HuoDongDaoJiShi"};
  // This button and mBtn_QingChuLengQue stand at the same position, which initSubControls copies
  // from here to the clear button.
  Bound<platform::ui::Button> mBtn_TaoFa{this, "Btn_TaoFa", &TaoFaDongZhuoView::onBtnTaoFa};
  Bound<platform::ui::Button> mBtn_ShuangBeiTaoFa{this, "Btn_ShuangBeiTaoFa",
                                                  &TaoFaDongZhuoView::onBtnShuangBeiTaoFa};
  Bound<platform::ui::Button> mBtn_QingChuLengQue{this, "Btn_QingChuLengQue",
                                                  &TaoFaDongZhuoView::onBtnQingChuLengQue};
  Bound<platform::ui::Button> mBtn_BuBing{this, "Btn_BuBing", &TaoFaDongZhuoView::onBtnBuBing};
  Bound<platform::ui::Button> mBtn_ZiDongTiaoZhan{this, "Btn_ZiDongTiaoZhan",
                                                  &TaoFaDongZhuoView::onBtnZiDongTiaoZhan};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  void cdStopped();
  // Declared after the bound labels, so they are destroyed before them if the view goes without a
  // disposeSubControls.
  std::unique_ptr<components::TimeCounter> mCD, mEvent;
};

// "Icon_Wei", "Icon_Shu", "Icon_Wu" for kingdoms 1 to 3; empty otherwise.
std::string kingdomIconName(int kingdom);

}  // namespace quorvel::view::event
