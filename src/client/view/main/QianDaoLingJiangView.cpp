/*
 * Fills in the two rewards of a sign-in day, turning icon ids into picture names through
 * itemIconName.
 */
#include "client/view/main/QianDaoLingJiangView.h"

#include <string>

#include "client/view/PaidMark.h"
#include "client/view/main/Pictures.h"

namespace quorvel::view {

QianDaoLingJiangView::QianDaoLingJiangView() : View(Key) {}

void QianDaoLingJiangView::initSubControls() {
  View::initSubControls();
  // Needs the bound button, so it follows the base class's set-up.
  markPaid(*mBtn_GaoJi);
}

void QianDaoLingJiangView::setNormalItem(int icon, int num) {
  // An id without a picture passes an empty name here.
  mImg_PuTong->setSourceName(main::itemIconName(icon));
  mLabel_ShuLiang1->setText(std::to_string(num));
}

void QianDaoLingJiangView::setAdvancedItem(int icon, int num) {
  mImg_GaoJi->setSourceName(main::itemIconName(icon));
  mLabel_ShuLiang2->setText(std::to_string(num));
}

void QianDaoLingJiangView::setCost(int cost) { mLabel_YuanBao->setText(std::to_string(cost)); }

}  // namespace quorvel::view
