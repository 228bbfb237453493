#include "client/view/main/FoldOutMenu.h"

#include "client/utils/TweenMaker.h"
#include "platform/display/Container.h"

namespace quorvel::view {

namespace {
utils::TweenMaker::Targets targetsOf(const std::vector<std::shared_ptr<platform::ui::Button>>& b) {
  return {b.begin(), b.end()};
}
}  // namespace

FoldOutMenu::FoldOutMenu(std::string key, std::string openScript, std::string closeScript)
    : MainBarView(std::move(key)),
      mOpenScript(std::move(openScript)),
      mCloseScript(std::move(closeScript)) {
  mTransitionIn = TRANSITION_IN_CUSTOM;
  mTransitionOut = TRANSITION_OUT_CUSTOM;
  transitionInCustom = [this](platform::display::Container& layer, View& view,
                              std::function<void()> done) {
    // Below whatever was on top before: the gear stays over the menu.
    const int count = layer.numChildren();
    if (count >= 2) layer.setChildIndex(view.shared_from_this(), count - 2);
    if (!utils::TweenMaker::makeTweensByName(targetsOf(foldingButtons()), mOpenScript,
                                             [done](auto&&...) { done(); }))
      done();
  };
  transitionOutCustom = [this](View& view, std::function<void()> done) {
    auto finish = [&view, done] {
      view.removeFromParent();
      done();
    };
    if (!utils::TweenMaker::makeTweensByName(targetsOf(foldingButtons()), mCloseScript,
                                             [finish](auto&&...) { finish(); }))
      finish();
  };
}

void FoldOutMenu::initSubControls() {
  // The root has no background of its own: touches between the buttons
  // reach the city below.
  MainBarView::initSubControls();
}

}  // namespace quorvel::view
