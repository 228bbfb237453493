#pragma once
// The right menu, folded out by the gear: recharge, the lottery and the
// events, whose button is highlighted while the boss event runs. The alliance
// button of the layout never shows.
#include <functional>
#include <memory>
#include <vector>

#include "client/view/Bound.h"
#include "client/view/main/FoldOutMenu.h"
#include "platform/ui/Button.h"

namespace quorvel::objects {
class Effect;
}

namespace quorvel::view {

class MainRightMenuView : public FoldOutMenu {
 public:
  static constexpr const char* Key = "MainRightMenu";
  static constexpr double HighlightSize = 180;

  MainRightMenuView();
  ~MainRightMenuView() override;

  std::function<void()> onBtnChongZhi;
  std::function<void()> onBtnHuoYue;
  std::function<void()> onBtnLianMeng;
  std::function<void()> onBtnHuoDong;

  // One looping "tips" centred on the events button while shown.
  void showHuoDongEffect(bool show);
  bool huoDongEffectShown() const { return mHighlight != nullptr; }

  Bound<platform::ui::Button> mBtnChongZhi{this, "BtnChongZhi", &MainRightMenuView::onBtnChongZhi};
  Bound<platform::ui::Button> mBtnHuoYue{this, "BtnHuoYue", &MainRightMenuView::onBtnHuoYue};
  Bound<platform::ui::Button> mBtnLianMeng{this, "BtnLianMeng", &MainRightMenuView::onBtnLianMeng};
  Bound<platform::ui::Button> mBtnHuoDong{this, "BtnHuoDong", &MainRightMenuView::onBtnHuoDong};

 protected:
  void initSubControls() override;
  void onViewHide() override;
  void disposeSubControls() override;
  std::vector<std::shared_ptr<platform::ui::Button>> foldingButtons() override;

 private:
  void hideLianMeng();
  std::shared_ptr<objects::Effect> mHighlight;
};

}  // namespace quorvel::view
