#pragma once
// What the bottom and right menus share: they fold out from behind the gear
// by a tween script on their buttons and fold back by another, sit one step
// below the view that was on top of their layer, and never count as
// full-screen views for the channel's floating button.
#include <memory>
#include <string>
#include <vector>

#include "client/view/main/MainBarView.h"
#include "platform/ui/Button.h"

namespace quorvel::view {

class FoldOutMenu : public MainBarView {
 public:
  FoldOutMenu(std::string key, std::string openScript, std::string closeScript);
  bool ignoreHideZarnBtnRequest() const override { return true; }

 protected:
  void initSubControls() override;
  // The buttons the scripts move, in their order.
  virtual std::vector<std::shared_ptr<platform::ui::Button>> foldingButtons() = 0;

 private:
  std::string mOpenScript, mCloseScript;
};

}  // namespace quorvel::view
