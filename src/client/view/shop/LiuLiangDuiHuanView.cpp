#include "client/view/shop/LiuLiangDuiHuanView.h"

namespace quorvel::view::shop {

LiuLiangDuiHuanView::LiuLiangDuiHuanView() : View(Key) { setModal(true); }

void LiuLiangDuiHuanView::initSubControls() {
  View::initSubControls();
  mTextinput_HaoMa->setRestrict("0-9");
  mTextinput_HaoMa->setMaxChars(NumberDigits);
  silently([&] {
    mCheck->setSelected(false);
    mRad_2g->setSelected(false);
    mRad_3g->setSelected(false);
  });
  mBtn_DuiHuan->setEnabled(false);
  mLabel_ChengGongTiShi->visible = false;
  onNumberChange();
}

bool LiuLiangDuiHuanView::numberAccepted() const {
  return mobileNumberValidator && mobileNumberValidator(mTextinput_HaoMa->text());
}

void LiuLiangDuiHuanView::onNumberChange() {
  // The mark shows while the number is refused, an empty one included.
  mImg_OK->visible = !numberAccepted();
  evaluate();
}

void LiuLiangDuiHuanView::evaluate() {
  // The check itself, not the mark's state: a layout that starts with the
  // mark hidden cannot enable the exchange before a number is typed.
  mBtn_DuiHuan->setEnabled(numberAccepted() && mCheck->isSelected() &&
                           (mRad_2g->isSelected() || mRad_3g->isSelected()));
}

void LiuLiangDuiHuanView::setItem(const std::string& itemName, const std::string& iconPicture,
                                  const std::string& description) {
  const bool has = !itemName.empty();
  mImg_Icon->setSourceName(has ? iconPicture : std::string());
  mLabel_Name->setText(itemName);
  mLabel_ShuoMing->setText(has ? description : std::string());
  mTextinput_HaoMa->setEnabled(has);
  if (!has) mBtn_DuiHuan->setEnabled(false);
}

void LiuLiangDuiHuanView::showRefused(const std::string& text) {
  mLabel_ChengGongTiShi->setText(text);
  mLabel_ChengGongTiShi->visible = true;
}

}  // namespace quorvel::view::shop
