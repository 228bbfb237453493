/*
 * The exchange form keeps its state in its widgets, and refresh() works out the invalid mark and
 * the exchange button from them whenever the number, a network radio or the check box reports a
 * change. setItem opens or closes the number field, and a disabled field in turn keeps the button
 * off in refresh(). The number check comes from outside through mobileNumberValidator; while it is
 * unset no number passes.
 */
#include "client/view/item/LiuLiangDuiHuanView.h"

#include "client/view/item/ItemViewKit.h"

namespace quorvel::view::item {

LiuLiangDuiHuanView::LiuLiangDuiHuanView() : View(Key) { setModal(true); }

void LiuLiangDuiHuanView::initSubControls() {
  mTextinput_HaoMa->setRestrict("0-9");
  mTextinput_HaoMa->setMaxChars(11);
  mNetGroup = std::make_shared<platform::ui::ToggleGroup>();
  // A required selection would rule out the unchosen state set below, which netType() reports as
  // 0.
  mNetGroup->isSelectionRequired = false;
  mRad_2g->setToggleGroup(mNetGroup);
  mRad_3g->setToggleGroup(mNetGroup);
  silently([&] { mNetGroup->setSelectedIndex(-1); });
  mBtn_DuiHuan->setEnabled(false);
  mLabel_ChengGongTiShi->visible = false;
  mImg_OK->visible = false;
}

void LiuLiangDuiHuanView::setItem(const std::string& name, int icon,
                                  const std::string& amountText) {
  const bool shown = !name.empty();
  showItemIcon(*mImg_Icon, shown ? icon : -5);
  mLabel_Name->setText(name);
  mLabel_ShuoMing->setText(shown ? amountText : std::string());
  mTextinput_HaoMa->isEditable = shown;
  mTextinput_HaoMa->setEnabled(shown);
  // A shown voucher goes through refresh(), because the number, the box and the network may
  // already be filled in.
  if (!shown)
    mBtn_DuiHuan->setEnabled(false);
  else
    refresh();
}

void LiuLiangDuiHuanView::clearNumber() {
  silently([&] { mTextinput_HaoMa->setText(""); });
  refresh();
}

int LiuLiangDuiHuanView::netType() const {
  if (mRad_2g->isSelected()) return 2;
  if (mRad_3g->isSelected()) return 3;
  return 0;
}

void LiuLiangDuiHuanView::refresh() {
  const std::string text = mTextinput_HaoMa->text();
  const bool valid = mobileNumberValidator && mobileNumberValidator(text);
  // An empty field gets no mark; text that fails the check does, as does any text while no
  // validator is set.
  mImg_OK->visible = !text.empty() && !valid;
  mBtn_DuiHuan->setEnabled(valid && mCheck->isSelected() && netType() != 0 &&
                           mTextinput_HaoMa->isEnabled());
}

LianTongXieYiView::LianTongXieYiView() : View(Key) { setModal(true); }

}  // namespace quorvel::view::item
