/*
 * Shows one award in a modal view, putting the points behind a prefix text that it reads from the
 * layout once.
 */
#include "client/view/event/ZaDanHuoDeView.h"

namespace quorvel::view::event {

ZaDanHuoDeView::ZaDanHuoDeView() : View(Key) { setModal(true); }

ZaDanHuoDeView::~ZaDanHuoDeView() = default;

void ZaDanHuoDeView::initSubControls() {
  View::initSubControls();
  // setAwardRedPoint overwrites this same label, so reading it again at a later build could take
  // an old amount into the prefix.
  if (!mRedPointTextTaken) {
    mRedPointText = mLabel_Wupinming2->text();
    mRedPointTextTaken = true;
  }
}

void ZaDanHuoDeView::releaseResource() {
  mImg_Wupintubiao1->setSource(nullptr);
  View::releaseResource();
}

void ZaDanHuoDeView::setAwardItem(const std::string& name, const std::string& picture) {
  mLabel_Wupinming1->setText(name);
  mImg_Wupintubiao1->setSourceName(picture);
}

void ZaDanHuoDeView::setAwardRedPoint(int64_t point) {
  mLabel_Wupinming2->setText(mRedPointText + "x" + std::to_string(point));
}

}  // namespace quorvel::view::event
