/*
 * Fills the world-boss screen with values handed in through its setters and runs two countdowns,
 * one for the attack cooldown and one for the event. Both counters are made in initSubControls and
 * dropped in disposeSubControls, so the setters that use them check for null first. The cooldown
 * decides which of two buttons sharing one place is visible: setAttackCD switches them when a time
 * arrives, and the counter's stop callback switches them back. Kingdom numbers become icon names
 * through a free function that the egg ranking uses too.
 */
#include "client/view/event/TaoFaDongZhuoView.h"

#include <algorithm>

#include "client/view/PaidMark.h"
#include "client/view/main/Pictures.h"

namespace quorvel::view::event {

namespace {
// Cuts the fraction off instead of rounding, so 1234.9 reads "1234".
std::string decimal(double v) { return std::to_string(static_cast<int64_t>(v)); }
}  // namespace

// Both setRank and ZaDanPaiHangView::setPlayer take their flag from here; a new kingdom needs a
// case here to get an icon in either.
std::string kingdomIconName(int kingdom) {
  switch (kingdom) {
    case 1:
      return "Icon_Wei";
    case 2:
      return "Icon_Shu";
    case 3:
      return "Icon_Wu";
    default:
      return {};
  }
}

TaoFaDongZhuoView::TaoFaDongZhuoView() : View(Key) {}
TaoFaDongZhuoView::~TaoFaDongZhuoView() = default;

void TaoFaDongZhuoView::initSubControls() {
  View::initSubControls();
  markPaid(*mBtn_ShuangBeiTaoFa);
  markPaid(*mBtn_QingChuLengQue);
  markPaid(*mBtn_ZiDongTiaoZhan);
  // The clear takes the attack's place.
  mBtn_QingChuLengQue->x = mBtn_TaoFa->x;
  mBtn_QingChuLengQue->y = mBtn_TaoFa->y;
  mBtn_QingChuLengQue->visible = false;
  mCD = std::make_unique<components::TimeCounter>();
  mCD->dayMode = false;
  mCD->setLabel(mLab_DaoJiShi.ptr());
  mCD->setHideAfterCD(true);
  mCD->setLeftTime(0);
  // Set after the zeroing above, so that first setLeftTime cannot reach the callbacks.
  mCD->onTimerCountStop = [this] {
    mBtn_TaoFa->visible = true;
    mBtn_QingChuLengQue->visible = false;
  };
  // The countdown's end also stops its timer: one call either way.
  mCD->onTimerCountForceStop = [this] { cdStopped(); };
  mEvent = std::make_unique<components::TimeCounter>();
  mEvent->dayMode = false;
  mEvent->setLabel(mLab_HuoDongDaoJiShi.ptr());
  mEvent->setHideAfterCD(true);
  mEvent->setLeftTime(0);
}

void TaoFaDongZhuoView::disposeSubControls() {
  // The callbacks capture this and touch the buttons, so they are cleared before dispose, which
  // could otherwise still call them during teardown.
  if (mCD) {
    mCD->onTimerCountStop = nullptr;
    mCD->onTimerCountForceStop = nullptr;
    mCD->dispose();
  }
  if (mEvent) mEvent->dispose();
  mCD.reset();
  mEvent.reset();
  View::disposeSubControls();
}

void TaoFaDongZhuoView::cdStopped() {
  // The function is copied first, so a handler may replace onTimerCD while it runs.
  if (auto fn = onTimerCD) fn();
}

void TaoFaDongZhuoView::setBossArmy(double left, double full) {
  mLab_ShengYu->setText(decimal(left));
  mLab_ZongLiang->setText(decimal(full));
  mPro_BingLi->setMaximum(std::max(0.0, full));
  // With a full of 0 or less the clamp is skipped, since its upper bound must not lie below its
  // lower. A left of 1500 against a full of 1000 fills the bar to 1000, while the label still
  // reads 1500.
  mPro_BingLi->setValue(full > 0 ? std::clamp(left, 0.0, full) : 0.0);
}

void TaoFaDongZhuoView::setRank(int line, const std::string& name, double hurt, int score,
                                int kingdom) {
  // Lines count from 1; the arrays below are indexed from 0, so anything outside 1 to 5 must leave
  // here.
  if (line < 1 || line > Lines) return;
  Bound<platform::ui::Label>* names[] = {&mLab_Name1, &mLab_Name2, &mLab_Name3, &mLab_Name4,
                                         &mLab_Name5};
  Bound<platform::ui::Label>* hurts[] = {&mLab_ShangHai1, &mLab_ShangHai2, &mLab_ShangHai3,
                                         &mLab_ShangHai4, &mLab_ShangHai5};
  Bound<platform::ui::Label>* scores[] = {&mLab_JiFen1, &mLab_JiFen2, &mLab_JiFen3, &mLab_JiFen4,
                                          &mLab_JiFen5};
  Bound<platform::ui::ImageLoader>* flags[] = {&mImg_PlayerGuoJia1, &mImg_PlayerGuoJia2,
                                               &mImg_PlayerGuoJia3, &mImg_PlayerGuoJia4,
                                               &mImg_PlayerGuoJia5};
  const int i = line - 1;
  (*names[i])->setText(name);
  (*hurts[i])->setText(decimal(hurt));
  (*scores[i])->setText(std::to_string(score));
  (*flags[i])->setSourceName(kingdomIconName(kingdom));
}

void TaoFaDongZhuoView::setSelfInfo(int rank, double score, double exp) {
  mLab_PaiMing->setText(std::to_string(rank));
  mLab_JiangLiJiFen->setText(decimal(score));
  mLab_JiangLiJinQian->setText(decimal(exp));
}

void TaoFaDongZhuoView::setAttackCD(int64_t ms) {
  // A negative time counts as no cooldown, which makes the two visibility tests below exact
  // opposites.
  ms = std::max<int64_t>(0, ms);
  mBtn_QingChuLengQue->visible = ms > 0;
  mBtn_TaoFa->visible = ms == 0;
  if (!mCD) return;
  if (ms == 0) {
    mCD->reset();
  } else {
    mCD->setLeftTime(ms);
    mCD->start();
  }
}

void TaoFaDongZhuoView::setLeftTime(int64_t ms) {
  if (!mEvent) return;
  mEvent->setLeftTime(ms);
  // The counter is started only for a positive time; 0 or less is just stored.
  if (ms > 0) mEvent->start();
}

void TaoFaDongZhuoView::setBossLv(const std::string& text) { mLab_Lv->setText(text); }

void TaoFaDongZhuoView::setGoldEnough(bool enough) {
  main::setNamedFormat(*mLab_YuanBaoShu, enough ? "居中数字白-24" : "居中数字红-24");
}

}  // namespace quorvel::view::event
