/*
 * Draws one room panel as locked, free, training or finished. The constructor binds the panel's
 * named controls, which are tested for null before they are used. setLocked hides them and sets
 * mLocked; setRoom uses that flag to bring them back, then chooses the state from the room's name
 * and from finishTime against now. Nothing here redraws the panel when the countdown runs out, so
 * the finish button waits for the next setRoom.
 */
#include "client/view/military/XiWuChangWuJiang.h"

#include <algorithm>
#include <utility>

#include "client/utils/SaturateCast.h"
#include "client/view/military/MilitaryViewKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::view::military {

const ViewBindingsOf<XiWuChangWuJiang>& XiWuChangWuJiang::bindings() {
  using R = XiWuChangWuJiang;
  // Built on the first call and shared by all rooms, which works because pointers to members name
  // no particular instance.
  static const ViewBindingsOf<R> table{
      {"Img_TouXiang", &R::mImg_TouXiang},
      {"Lab_Name", &R::mLab_Name},
      {"Lab_Lv1", &R::mLab_Lv1},
      {"Pan_XingXingDiBan", &R::mPan_XingXingDiBan},
      {"Img_Star", &R::mImg_Star},
      {"Pan_Hun", &R::mPan_Hun},
      {"Img_Hun", &R::mImg_Hun},
      {"Lab_Hun", &R::mLab_Hun},
      {"Label_Kong", &R::mLabel_Kong},
      {"Lab_JingYanShu1", &R::mLab_JingYanShu1},
      {"Lab_HuoDeShu1", &R::mLab_HuoDeShu1},
      {"Pro_JingYan", &R::mPro_JingYan},
      {"Lab_ShiJian1", &R::mLab_ShiJian1},
      {"But_XunLian", &R::mBut_XunLian},
      {"But_JiaSu", &R::mBut_JiaSu},
      {"Btn_WanCheng", &R::mBtn_WanCheng},
  };
  return table;
}

XiWuChangWuJiang::XiWuChangWuJiang(std::shared_ptr<platform::display::Container> panel)
    : mPanel(std::move(panel)) {
  if (mPanel) bindings().bind(*this, *mPanel, mPanel->name);
  mCounter.dayMode = false;
  mCounter.setLabel(mLab_ShiJian1);
  // Saved before setLocked can overwrite the label, so that setRoom can restore it when the room
  // opens.
  if (mLabel_Kong) mFreeText = mLabel_Kong->text();
}

XiWuChangWuJiang::~XiWuChangWuJiang() { mCounter.dispose(); }

void XiWuChangWuJiang::setLocked(const std::string& text) {
  mLocked = true;
  if (!mPanel) return;
  // The layout's named controls go; the panel's own frame stays.
  for (int i = 0; i < mPanel->numChildren(); ++i) {
    auto child = mPanel->getChildAt(i);
    // mLabel_Kong is switched on here as well as spared, since setRoom hides it for an occupied
    // room.
    if (!child->name.empty()) child->visible = child == mLabel_Kong;
  }
  if (mLabel_Kong) mLabel_Kong->setText(text);
  mCounter.setLeftTime(0);
}

void XiWuChangWuJiang::setRoom(const Room& room, int64_t now, const std::string& emptyName) {
  // Undoes setLocked, and has to come before the lines below, which hide again what the room's
  // state does not offer. Controls whose visibility is not set below, such as mPan_XingXingDiBan,
  // depend on this loop to come back.
  if (mLocked && mPanel) {
    for (int i = 0; i < mPanel->numChildren(); ++i)
      if (auto child = mPanel->getChildAt(i); !child->name.empty()) child->visible = true;
    if (mLabel_Kong) mLabel_Kong->setText(mFreeText);
  }
  mLocked = false;
  const bool named = !room.name.empty();
  if (mLab_Name) mLab_Name->setText(named ? room.name : emptyName);
  if (mLab_Lv1) mLab_Lv1->setText(named ? levelText(room.level) : std::string());
  if (mImg_Star) mImg_Star->setSourceName("Icon_star_shu" + std::to_string(room.quality));
  if (mImg_TouXiang) showGeneralHead(*mImg_TouXiang, room.figure);
  if (mPan_Hun) mPan_Hun->visible = room.stren > 0;
  if (mLab_Hun) mLab_Hun->setText(room.stren > 0 ? std::to_string(room.stren) : std::string());
  if (mLab_JingYanShu1) mLab_JingYanShu1->setText(std::to_string(room.exp));
  // The maximum is set before updateGotExp sets the value, so that the new gain is measured
  // against the new range. A negative maximum becomes 0.
  if (mPro_JingYan)
    mPro_JingYan->setMaximum(static_cast<double>(std::max<int64_t>(0, room.largest)));
  updateGotExp(room.gained);
  // An occupied room is either finished or training, and the exact finish time already counts as
  // finished. With finishTime 1000, a now of 999 shows the speed-up button and the countdown, and
  // 1000 shows the finish button. A free room gets neither, whatever its finishTime.
  const bool finished = named && now >= room.finishTime;
  const bool training = named && now < room.finishTime;
  if (mBtn_WanCheng) mBtn_WanCheng->visible = finished;
  if (mBut_JiaSu) mBut_JiaSu->visible = training;
  if (mBut_XunLian) mBut_XunLian->visible = !named;
  if (mLabel_Kong) mLabel_Kong->visible = !named;
  if (mLab_ShiJian1) mLab_ShiJian1->visible = training;
  // Zero or negative once the time is reached; with finishTime 1000 and now 940 the counter gets
  // 60.
  mCounter.setLeftTime(utils::saturating_sub(room.finishTime, now));
}

void XiWuChangWuJiang::updateGotExp(int64_t gained) {
  gained = std::max<int64_t>(0, gained);
  if (mLab_HuoDeShu1) mLab_HuoDeShu1->setText(std::to_string(gained));
  if (mPro_JingYan) mPro_JingYan->setValue(static_cast<double>(gained));
}

// These three report the visibility last set on the button, not the room's data; a button that was
// not bound counts as not shown.
bool XiWuChangWuJiang::trainShown() const { return mBut_XunLian && mBut_XunLian->visible; }
bool XiWuChangWuJiang::speedUpShown() const { return mBut_JiaSu && mBut_JiaSu->visible; }
bool XiWuChangWuJiang::finishShown() const { return mBtn_WanCheng && mBtn_WanCheng->visible; }

}  // namespace quorvel::view::military
