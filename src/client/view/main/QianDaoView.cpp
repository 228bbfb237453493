/*
 * Shows six sign-in days, each made of a button, an arrow and a gift panel that day() gathers by
 * number. initSubControls hangs the gifts on their buttons; after that setDayState sets the look
 * and stores the state, and setGiftIcon fills the gift. Check marks, icons and taken marks are
 * looked up by name at each use and may be absent.
 */
#include "client/view/main/QianDaoView.h"

#include "client/view/ViewHost.h"

#include "client/view/main/Pictures.h"
#include "platform/display/Image.h"

namespace quorvel::view {

namespace {
// Gives null without a host or texture, which setSkin then receives as no skin.
std::shared_ptr<platform::display::Image> skinOf(const char* texture) {
  auto t = View::host() ? View::host()->getTexture(texture) : nullptr;
  return t ? std::make_shared<platform::display::Image>(t) : nullptr;
}
constexpr const char* kUpSkin = "main_day_up";
constexpr const char* kDownSkin = "main_day_down";
constexpr const char* kDisabledSkin = "panel_2";
}  // namespace

QianDaoView::QianDaoView() : View(Key) { addPreloadResource("qiandao"); }

// Days count from 1, and d is not checked here: callers keep it within 1 to Days.
QianDaoView::Day QianDaoView::day(int d) const {
  const Bound<platform::ui::Button>* buttons[] = {&mBtn_Day1, &mBtn_Day2, &mBtn_Day3,
                                                  &mBtn_Day4, &mBtn_Day5, &mBtn_Day6};
  const Bound<platform::ui::ImageLoader>* arrows[] = {&mImg_JianTou1, &mImg_JianTou2,
                                                      &mImg_JianTou3, &mImg_JianTou4,
                                                      &mImg_JianTou5, &mImg_JianTou6};
  const Bound<platform::ui::Panel>* gifts[] = {&mImg_Day1, &mImg_Day2, &mImg_Day3,
                                               &mImg_Day4, &mImg_Day5, &mImg_Day6};
  return {buttons[d - 1], arrows[d - 1], gifts[d - 1]};
}

// The mark may lie directly on the control or inside the mPanel_DiTu panel, so both are searched.
std::shared_ptr<platform::display::DisplayObject> QianDaoView::checkMark(int d) const {
  if (!control()) return nullptr;
  const std::string name = "Img_DuiGou" + std::to_string(d);
  if (auto found = control()->getChildByName(name)) return found;
  return mPanel_DiTu->getChildByName(name);
}

std::shared_ptr<platform::ui::ImageLoader> QianDaoView::giftIcon(int d) const {
  return std::dynamic_pointer_cast<platform::ui::ImageLoader>(
      (*day(d).gift)->getChildByName("Img_Icon"));
}

std::shared_ptr<platform::display::DisplayObject> QianDaoView::takenMark(int d) const {
  return (*day(d).gift)->getChildByName("Img_YiHuoDe");
}

void QianDaoView::initSubControls() {
  View::initSubControls();
  mStates.fill(DAY_ENABLE);
  // Each gift moves and dims with its day's button.
  for (int d = 1; d <= Days; ++d) {
    const Day parts = day(d);
    if (!parts.gift->bound() || !parts.button->bound()) continue;
    auto gift = parts.gift->ptr();
    // Subtracting the button's position keeps the gift in place once it is the button's child: a
    // gift at 130 on a button at 100 gets 30.
    gift->x -= (*parts.button)->x;
    gift->y -= (*parts.button)->y;
    // The gift now covers part of the button and must let presses through.
    gift->touchable = false;
    (*parts.button)->addChild(gift);
  }
}

void QianDaoView::setDayState(int d, int state) {
  if (d < 1 || d > Days) return;
  mStates[static_cast<size_t>(d - 1)] = state;
  const Day parts = day(d);
  auto& button = **parts.button;
  auto check = checkMark(d);
  // A closed day has just the disabled skin; the other states drop it and use the normal pair.
  // Each branch clears what the other set, so a day can change state in either direction.
  if (state == DAY_DISABLE) {
    button.setSkin("up", nullptr);
    button.setSkin("down", nullptr);
    button.setSkin("disabled", skinOf(kDisabledSkin));
    button.setEnabled(false);
  } else {
    button.setSkin("up", skinOf(kUpSkin));
    button.setSkin("down", skinOf(kDownSkin));
    button.setSkin("disabled", nullptr);
    // A taken day keeps its normal look, disabled.
    button.setEnabled(state == DAY_ENABLE);
  }
  (*parts.arrow)->visible = state == DAY_ENABLE;
  if (check) check->visible = state == DAY_GOT;
}

// A day out of range reads as disabled.
int QianDaoView::dayState(int d) const {
  return d >= 1 && d <= Days ? mStates[static_cast<size_t>(d - 1)] : DAY_DISABLE;
}

void QianDaoView::setGiftIcon(int d, int itemIcon, bool got) {
  if (d < 1 || d > Days) return;
  // The taken mark follows got alone; setDayState does not touch it.
  if (auto mark = takenMark(d)) mark->visible = got;
  if (auto icon = giftIcon(d)) icon->setSourceName(main::itemIconName(itemIcon));
}

void QianDaoView::releaseResource() {
  for (int d = 1; d <= Days; ++d) {
    // Icons and marks are reached through the gift panels, so they are cleared before the base
    // class releases its resources.
    if (auto icon = giftIcon(d)) icon->setSource(nullptr);
    if (auto mark = takenMark(d)) mark->visible = false;
  }
  View::releaseResource();
}

}  // namespace quorvel::view
