/*
 * Passes the popup's texts on to its labels. The award setter and getter find their label through
 * the same look-up, so both accept the same indexes.
 */
#include "client/view/task/RenWuWanChengView.h"

#include "client/Constants.h"

namespace quorvel::view::task {

RenWuWanChengView::RenWuWanChengView() : View(Key) {
  mLayer = Constants::LayerTop;
  mTransitionOut = TRANSITION_FADE_OUT;
  addPreloadResource("renwuwancheng");
}

// Gives null outside 0 to 3; setAward then does nothing and award returns an empty string.
const Bound<platform::ui::Label>* RenWuWanChengView::line(int index) const {
  const Bound<platform::ui::Label>* all[] = {&mLabel_JiangLi1, &mLabel_JiangLi2, &mLabel_JiangLi3,
                                             &mLabel_JiangLi4};
  return index >= 0 && index < AwardLines ? all[index] : nullptr;
}

void RenWuWanChengView::setTaskName(const std::string& name) { mLabel_Name->setText(name); }

void RenWuWanChengView::setAward(int index, const std::string& text) {
  if (const auto* l = line(index)) (*l)->setText(text);
}

std::string RenWuWanChengView::award(int index) const {
  const auto* l = line(index);
  return l ? (*l)->text() : std::string();
}

std::string RenWuWanChengView::taskName() const { return mLabel_Name->text(); }

}  // namespace quorvel::view::task
