/*
 * Fills the recruiting screen and passes its clicks to the public callbacks. initSubControls
 * builds one ZhaoXianFuGroup for each of the four panels, and setCandidate then draws a general in
 * a group or resets it to the empty look. setTexts has to come before setCandidate, because mTexts
 * is read only while a panel is drawn and a change to it redraws nothing.
 */
#include "client/view/military/ZhaoXianFuView.h"

#include "client/Constants.h"
#include "client/model/GeneralModel.h"
#include "client/view/PaidMark.h"

namespace quorvel::view::military {

ZhaoXianFuView::ZhaoXianFuView() : View(Key) {
  mLayer = Constants::LayerUI2;
  for (int slot = 1; slot <= 4; ++slot)
    registerMember(
        "mBtn_ZhaoMu" + std::to_string(slot),
        [this, slot]() -> platform::display::DisplayObjectPtr { return btnZhaoMu(slot); });
}

void ZhaoXianFuView::initSubControls() {
  // Gold: the paid refresh; a recruit button while its candidate's price has gold.
  markPaid(*mBtn_YuanBao);
  const Bound<platform::ui::Panel>* panels[] = {&mPan_WuJiang1, &mPan_WuJiang2, &mPan_WuJiang3,
                                                &mPan_WuJiang4};
  std::function<void()> ZhaoXianFuView::*callbacks[] = {
      &ZhaoXianFuView::onBtnZhaoMu1, &ZhaoXianFuView::onBtnZhaoMu2, &ZhaoXianFuView::onBtnZhaoMu3,
      &ZhaoXianFuView::onBtnZhaoMu4};
  // The index ties the arrays together: 2 joins mPan_WuJiang3, onBtnZhaoMu3 and the group that
  // slot 3 addresses.
  for (size_t i = 0; i < mGroups.size(); ++i) {
    mGroups[i] = std::make_unique<ZhaoXianFuGroup>(panels[i]->ptr());
    mGroups[i]->initSubControls();
    if (mGroups[i]->mBtn_ZhaoMu) markPaid(*mGroups[i]->mBtn_ZhaoMu);
    // The member pointer is resolved at the click, so a handler assigned later is used and an
    // empty one ignored.
    mGroups[i]->onBtnZhaoMu = [this, callback = callbacks[i]] {
      if (auto fn = this->*callback) fn();
    };
  }
}

void ZhaoXianFuView::releaseControl() {
  // The groups are unbound but not destroyed; initSubControls replaces them with new ones. The
  // null test covers a release before any were built.
  for (auto& group : mGroups)
    if (group) group->disposeSubControls();
  View::releaseControl();
}

void ZhaoXianFuView::setCandidate(int slot, const model::GeneralModel* candidate, bool owned) {
  if (slot < 1 || slot > 4 || !mGroups[static_cast<size_t>(slot - 1)]) return;
  auto& group = *mGroups[static_cast<size_t>(slot - 1)];
  // A model whose tid is not positive counts as an empty slot, just like a null one.
  if (candidate && candidate->tid() > 0) {
    const int main = candidate->generalType();
    group.setHead(candidate->figure());
    group.setGeneralName(candidate->generalName());
    group.setYongWu(candidate->force(), main == model::GeneralModel::AttrForce);
    group.setZhiMou(candidate->brains(), main == model::GeneralModel::AttrBrains);
    group.setTongShuai(candidate->command(), main == model::GeneralModel::AttrCommand);
    group.setQuality(candidate->quality());
    group.setBtnZhaoMuEnable(true);
    if (group.mBtn_ZhaoMu) setPaid(*group.mBtn_ZhaoMu, candidate->priceGold() > 0);
    group.setHadSameGeneral(owned);
    const int type = candidate->armyType();
    // The range test also guards the array, which ends at index 3: type 2 takes armyTypeNames[2],
    // while type 4 shows ERROR. For type 0 the word is passed too, but setArmyType hides the
    // label.
    group.setArmyType(type, type >= 1 && type <= 3 ? mTexts.armyTypeNames[static_cast<size_t>(type)]
                                                   : std::string("ERROR"));
    return;
  }
  // The panel may still show an earlier candidate, so each group setter used above is called again
  // with an empty value.
  group.setHead(0);
  group.setGeneralName(mTexts.emptySlot);
  group.setYongWu(0, false);
  group.setZhiMou(0, false);
  group.setTongShuai(0, false);
  group.setQuality(0);
  group.setBtnZhaoMuEnable(false);
  group.setHadSameGeneral(false);
  group.setArmyType(0, "");
}

void ZhaoXianFuView::setWuJiangShu(int owned, int capacity) {
  mLab_WuJiangShu->setText(std::to_string(owned) + "/" + std::to_string(capacity));
}
void ZhaoXianFuView::setShengWang(const std::string& title) { mLab_ShengWang->setText(title); }
void ZhaoXianFuView::setShuaXin(int left) {
  mLab_ShuaXin->setText(std::to_string(left));
  // The button works only while refreshes are left: 1 enables it, 0 disables it.
  mBtn_ShuaXin->setEnabled(left > 0);
}
void ZhaoXianFuView::setBtnShengjiEnable(bool enabled) { mBtn_Shengji->setEnabled(enabled); }

std::shared_ptr<platform::ui::Button> ZhaoXianFuView::btnZhaoMu(int slot) const {
  // Null before initSubControls has built the groups, so the lookups registered in the constructor
  // may run early.
  if (slot < 1 || slot > 4 || !mGroups[static_cast<size_t>(slot - 1)]) return nullptr;
  return mGroups[static_cast<size_t>(slot - 1)]->mBtn_ZhaoMu;
}

}  // namespace quorvel::view::military
