#pragma once
// The gear over the city's main screen, which folds the bottom and right
// menus out and in. The gear button is made in code and kept with the
// view's controls from its first opening on, so its drawn state lasts the
// run; the view never counts as a full-screen view for the channel's
// floating button.
#include <functional>
#include <memory>

#include "client/view/main/MainBarView.h"

namespace quorvel::view {
namespace components {
class Gear;
}

class MainGearMenuView : public MainBarView {
 public:
  static constexpr const char* Key = "MainGearMenu";
  static constexpr double GearX = 5, GearY = 5;

  MainGearMenuView();
  ~MainGearMenuView() override;
  bool ignoreHideZarnBtnRequest() const override { return true; }

  std::function<void()> onBtnGear;
  std::function<void()> onBtnPopUpClose;

  // Flips the gear's drawn state without a press.
  void switchGearState();
  // Kept for the callers of the gear's pop-up; they change nothing.
  void showPopUpCancelButton() {}
  void closePopUpCancelButton() {}

  // Null until the first build.
  std::shared_ptr<components::Gear> mBtnGear;

 protected:
  void initSubControls() override;
  void initEvent() override;
};

}  // namespace quorvel::view
