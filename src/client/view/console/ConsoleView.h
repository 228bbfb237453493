#pragma once
// The debug console: one line to type a command into and an OK button. The
// screen only reads and clears its line; what OK does is its opener's.
#include <functional>
#include <memory>
#include <string>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace platform::ui {
class Button;
class TextInput;
}  // namespace platform::ui

namespace quorvel::view {

class ConsoleView : public View {
 public:
  ConsoleView();

  // The typed command; setting it (to anything) empties the line.
  std::string cmd() const;
  void setCmd(const std::string& value);

  // Called by the OK button, after the common button handling.
  std::function<void()> onBtnOK;

  static const ViewBindingsOf<ConsoleView>& bindings();

  std::shared_ptr<platform::ui::TextInput> mInputText_Cmd;
  std::shared_ptr<platform::ui::Button> mBtn_OK;

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void onBtnTriggered(platform::display::DisplayObject& target) override;
};

}  // namespace quorvel::view
