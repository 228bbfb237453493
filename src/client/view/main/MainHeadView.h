#pragma once
// The head bar of the city's main screen: the lord's portrait (a button that
// opens the lord screen), name, level and experience towards the next level.
// Its controller enters the game from the bar's on-shown callback.
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/main/MainBarView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::view {

class MainHeadView : public MainBarView {
 public:
  static constexpr const char* Key = "MainHead";
  static constexpr double PressedBrightness = 0.2;
  MainHeadView();

  std::function<void()> onBtnJunZhu;

  // The portrait of the kingdom, brightened while pressed.
  void setFigure(int kingdom);
  void setKingName(const std::string& name);
  // "Lv." and the level.
  void setLevel(int level);
  void setMaxExp(double maxExp);
  void setExp(double exp);

  Bound<platform::ui::Button> mImgHead{this, "ImgHead", &MainHeadView::onBtnJunZhu};
  Bound<platform::ui::Label> mLabelName{this, "LabelName"};
  Bound<platform::ui::ProgressBar> mProgressLv{this, "ProgressLv"};
  Bound<platform::ui::Label> mLabelLv{this, "LabelLv"};

 protected:
  void disposeSubControls() override;
};

}  // namespace quorvel::view
