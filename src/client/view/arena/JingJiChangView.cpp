/*
 * Writes the arena's figures into the layout's controls and derives from them which buttons and
 * opponents can be used. setTimes, setAward and setTarget carry such rules, while setters such as
 * setWin just write text. The chosen opponent is kept in the radios themselves:
 * selectedTargetIndex reads it back, and setTarget and cancelSelect clear it. The setters use the
 * controls directly, so the screen must be built before they are called.
 */
#include "client/view/arena/JingJiChangView.h"

#include "client/Constants.h"
#include "client/model/ArenaPlayerModel.h"
#include "client/utils/StringFomart.h"
#include "client/view/PaidMark.h"
#include "platform/ui/ToggleGroup.h"

namespace quorvel::view::arena {

namespace {
// Writes to a label found by name inside a slot's panel. A null parent, one that is not a
// container, or a child that is missing or no label is passed over, since the casts then give
// null.
void setText(const std::shared_ptr<platform::display::DisplayObject>& parent, const char* child,
             const std::string& text) {
  auto* panel = dynamic_cast<platform::display::Container*>(parent.get());
  if (!panel) return;
  if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(panel->getChildByName(child)))
    label->setText(text);
}
}  // namespace

JingJiChangView::JingJiChangView() : View(Key) { mLayer = Constants::LayerUI2; }

void JingJiChangView::initSubControls() {
  mBtn_JiangLiShuoMing->visible = false;
  // Both spend gold.
  markPaid(*mBtn_Shuaxin);
  markPaid(*mBtn_Zengjia);
}

void JingJiChangView::onViewShow() {
  // The tier award's icon is the placeholder item at every showing.
  mImg_Wuqitubiao->setSourceName(Constants::UnknowItemIconName);
}

void JingJiChangView::setKingName(const std::string& name) { mLable_Name->setText(name); }
void JingJiChangView::setKingHead(int kingdom) {
  // A figure of 0 or less means there is no head to show, and the image gets an empty source name.
  const int figure = model::ArenaPlayerModel::kingHeadFigure(kingdom);
  mImg_Player->setSourceName(figure > 0 ? "uiHead_" + utils::StringFomart::intToString(figure, 3)
                                        : std::string());
}
void JingJiChangView::setWin(int v) { mLabel_Shenglicishu->setText(std::to_string(v)); }
void JingJiChangView::setLoss(int v) { mLabel_Shibaicishu->setText(std::to_string(v)); }
void JingJiChangView::setRank(int v) { mLabel_YongWu->setText(std::to_string(v)); }
void JingJiChangView::setWinStreak(int v) { mLabel_Liansheng->setText(std::to_string(v)); }
void JingJiChangView::setWinStreakRecord(int v) {
  mLabel_Lianshengjilu->setText(std::to_string(v));
}
// With 2 left, challenge is on and buy is off; with 0 they swap; below 0 both are off. This
// overwrites what setBtnTiaozhanEnabled set, so the later call of the two wins.
void JingJiChangView::setTimes(int v) {
  mLabel_Tiaozhancishu->setText(std::to_string(v));
  mBtn_Tiaozhan->setEnabled(v > 0);
  mBtn_Zengjia->setEnabled(v == 0);
}
void JingJiChangView::setBtnTiaozhanEnabled(bool enabled) { mBtn_Tiaozhan->setEnabled(enabled); }

void JingJiChangView::setScore(int score, int maxScore) {
  mLabel_Jifen->setText(std::to_string(score) + "/" + std::to_string(maxScore));
  // A score of 30 with a maximum of 100 sets the bar to 30 of 100. A maximum of 0 or less sets
  // both bar values to 0, while the label still shows the figures as given.
  mPrg_Jifen->setMaximum(maxScore > 0 ? maxScore : 0);
  mPrg_Jifen->setValue(maxScore > 0 ? score : 0);
}

void JingJiChangView::setRankAward(int reputation, int money, const std::string& giftName) {
  mLabel_Shengwang->setText(std::to_string(reputation));
  mLabel_Tongbi->setText(std::to_string(money));
  mLab_BaoShi->setText(giftName);
}

void JingJiChangView::setAward(int64_t scoreAward, int64_t rankAward) {
  mBtn_Lingqu->setEnabled(rankAward > 0);
  mBtn_Lingqu2->setEnabled(scoreAward > 0);
}

platform::ui::Radio* JingJiChangView::slot(int index) const {
  switch (index) {
    case 0:
      return mRadio_Wanjia1.ptr().get();
    case 1:
      return mRadio_Wanjia2.ptr().get();
    case 2:
      return mRadio_Wanjia3.ptr().get();
    default:
      return nullptr;
  }
}

void JingJiChangView::setTarget(int index, const std::string& name, int kingdom, int rank,
                                int score, int win, int loss) {
  auto* radio = slot(index);
  if (!radio) return;
  // The slots use the same child names, so the search starts from the slot's own radio.
  auto panel = radio->getChildByName("Panel_Wanjia");
  setText(panel, "Label_Name", name);
  setText(panel, "Label_Paiming", std::to_string(rank));
  setText(panel, "Label_Jifen", std::to_string(score));
  setText(panel, "Label_Shengli", std::to_string(win));
  setText(panel, "Label_Shibai", std::to_string(loss));
  if (auto* box = dynamic_cast<platform::display::Container*>(panel.get()))
    if (auto head =
            std::dynamic_pointer_cast<platform::ui::ImageLoader>(box->getChildByName("Img_Head")))
      head->setSourceName(model::ArenaPlayerModel::kingHeadName(kingdom));
  // The name alone decides whether the slot is usable: an empty one disables the radio even when
  // the other figures are filled.
  radio->setEnabled(!name.empty());
  // An opponent gone leaves no choice on his slot (a radio of a group clears
  // only through its group).
  if (name.empty() && radio->isSelected())
    silently([&] {
      if (const auto& group = radio->toggleGroup())
        group->setSelectedIndex(-1);
      else
        radio->setSelected(false);
    });
}

int JingJiChangView::selectedTargetIndex() const {
  for (int i = 0; i < Slots; ++i)
    if (slot(i)->isSelected()) return i;
  return -1;
}

void JingJiChangView::cancelSelect() {
  silently([&] {
    for (int i = 0; i < Slots; ++i) {
      // Radios that share a group set the same -1 on it again, which leaves the result unchanged;
      // a radio outside a group is cleared on its own.
      if (const auto& group = slot(i)->toggleGroup())
        group->setSelectedIndex(-1);
      else
        slot(i)->setSelected(false);
    }
  });
}

}  // namespace quorvel::view::arena
