/*
 * Runs the four room panels of the training ground. initSubControls wraps each panel in an
 * XiWuChangWuJiang, wires its buttons to the view's callbacks and leaves it locked; setRoom then
 * draws a room and so unlocks it. Until the rooms are built, and again after releaseControl, the
 * methods taking a position do nothing or give null. Positions run from 1 to 4, but the callbacks
 * report an index from 0 to 3.
 */
#include "client/view/military/XiWuChangView.h"

#include "client/Constants.h"
#include "client/view/PaidMark.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"

namespace quorvel::view::military {

XiWuChangView::XiWuChangView() : View(Key) {
  mLayer = Constants::LayerUI2;
  // The train buttons belong to the rooms and are no bound members of this view, so they are
  // registered by hand as mBut_XunLian1 to mBut_XunLian4. Each lookup asks butXunLian when it
  // runs, because no room exists yet in the constructor.
  for (int pos = 1; pos <= 4; ++pos)
    registerMember(
        "mBut_XunLian" + std::to_string(pos),
        [this, pos]() -> platform::display::DisplayObjectPtr { return butXunLian(pos); });
}

void XiWuChangView::initSubControls() {
  const Bound<platform::ui::Panel>* panels[] = {&mPanel_WuJiang1, &mPanel_WuJiang2,
                                                &mPanel_WuJiang3, &mPanel_WuJiang4};
  for (int i = 0; i < 4; ++i) {
    auto room = std::make_unique<XiWuChangWuJiang>(panels[i]->ptr());
    const std::pair<platform::ui::Button*, std::function<void(int)> XiWuChangView::*> buttons[] = {
        {room->mBut_XunLian.get(), &XiWuChangView::onBtnXunLian},
        {room->mBut_JiaSu.get(), &XiWuChangView::onBtnJiaSu},
        {room->mBtn_WanCheng.get(), &XiWuChangView::onBtnWanCheng}};
    for (const auto& entry : buttons) {
      auto* button = entry.first;
      auto field = entry.second;
      if (button)
        controlScope() +=
            button->addEventListener(platform::ui::EVENT_TRIGGERED, [this, field, i](auto&) {
              // The callback is read at the click, so one assigned after this wiring still counts
              // and an unset one is ignored. A click in the room at position 3 reports 2.
              if (auto fn = this->*field) fn(i);
            });
    }
    if (room->mBut_JiaSu) markPaid(*room->mBut_JiaSu);  // gold
    // Not opened until the server's room is drawn in it.
    room->setLocked(mNotOpenText);
    mRooms[static_cast<size_t>(i)] = std::move(room);
  }
}

void XiWuChangView::setNotOpenText(std::string text) {
  mNotOpenText = std::move(text);
  // Only rooms still locked take the new word; a drawn room keeps its own text. Before the rooms
  // exist, storing the word is enough, since initSubControls reads it.
  for (int pos = 1; pos <= 4; ++pos)
    if (const auto& r = mRooms[static_cast<size_t>(pos - 1)]; r && r->locked())
      r->setLocked(mNotOpenText);
}

void XiWuChangView::setRoomLocked(int pos) {
  if (pos < 1 || pos > 4 || !mRooms[static_cast<size_t>(pos - 1)]) return;
  mRooms[static_cast<size_t>(pos - 1)]->setLocked(mNotOpenText);
}

void XiWuChangView::releaseControl() {
  // The rooms hold pointers to this view's controls, so they are dropped before the base class
  // releases it.
  for (auto& room : mRooms) room.reset();
  View::releaseControl();
}

void XiWuChangView::setRoom(int pos, const XiWuChangWuJiang::Room& room, int64_t now) {
  if (pos < 1 || pos > 4 || !mRooms[static_cast<size_t>(pos - 1)]) return;
  mRooms[static_cast<size_t>(pos - 1)]->setRoom(room, now, mEmptyName);
}

void XiWuChangView::updateGotExp(int pos, int64_t gained) {
  if (pos < 1 || pos > 4 || !mRooms[static_cast<size_t>(pos - 1)]) return;
  mRooms[static_cast<size_t>(pos - 1)]->updateGotExp(gained);
}

void XiWuChangView::setRoomCount(int free, int total) {
  mLab_ShuaXinShu->setText(std::to_string(free) + "/" + std::to_string(total));
}

const XiWuChangWuJiang* XiWuChangView::room(int pos) const {
  if (pos < 1 || pos > 4) return nullptr;
  return mRooms[static_cast<size_t>(pos - 1)].get();
}

std::shared_ptr<platform::ui::Button> XiWuChangView::butXunLian(int pos) const {
  const auto* r = room(pos);
  return r ? r->mBut_XunLian : nullptr;
}

}  // namespace quorvel::view::military
