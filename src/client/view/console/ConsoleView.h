#pragma once
// The debug console: one line to type a command into and an OK button. The
// screen only reads and clears its line; what OK does is its opener's.
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view {

class ConsoleView : public View {
 public:
  static constexpr const char* Key = "Console";
  ConsoleView();

  // The typed command; setting it (to anything) empties the line.
  std::string cmd() const;
  void setCmd(const std::string& value);

  std::function<void()> onBtnOK;

  Bound<platform::ui::TextInput> mInputText_Cmd{this, "InputText_Cmd"};
  Bound<platform::ui::Button> mBtn_OK{this, "Btn_OK", &ConsoleView::onBtnOK};
};

}  // namespace quorvel::view
