#include "client/view/login/PrologueView.h"

#include "client/utils/TweenMaker.h"
#include "platform/display/Touch.h"
#include "platform/ui/Label.h"

namespace quorvel::view::login {

namespace display = platform::display;

PrologueView::PrologueView() : View(Key) {
  mTransitionIn = TRANSITION_NONE;
  mTransitionOut = TRANSITION_NONE;
  mAutoDispose = true;
  center();
}

void PrologueView::onViewShow() {
  utils::TweenMaker::Targets lines;
  for (const auto* line : {&mLine1, &mLine2, &mLine3, &mLine4, &mLine5})
    if (line->bound()) lines.push_back(line->ptr());
  // The ids of ended scripts are never reused, so an end that comes after a
  // touch has completed finds the id changed and only completes again.
  mTweenId = utils::TweenMaker::makeTweensByName(lines, ScriptName,
                                                 scope().guard([this](uint32_t) { complete(); }));
  // The scope empties at the closing: touches stop counting once the
  // screen is on its way out.
  scope() += addEventListener(display::EVENT_TOUCH, [this](display::Event& e) {
    auto* touch = dynamic_cast<display::TouchEvent*>(&e);
    if (!touch || touch->touches().empty()) return;
    if (touch->touches().front().phase == display::TouchPhase::Began) complete();
  });
}

void PrologueView::complete() {
  dispatchEventWith(EVENT_COMPLETE);
  if (onComplete) onComplete();
  utils::TweenMaker::removeTween(mTweenId);
  mTweenId = 0;
  close();
}

}  // namespace quorvel::view::login
