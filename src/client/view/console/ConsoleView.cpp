#include "client/view/console/ConsoleView.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view {

ConsoleView::ConsoleView() : View("Console") {}

const ViewBindingsOf<ConsoleView>& ConsoleView::bindings() {
  static const ViewBindingsOf<ConsoleView> table{
      {"InputText_Cmd", &ConsoleView::mInputText_Cmd},
      {"Btn_OK", &ConsoleView::mBtn_OK},
  };
  return table;
}

std::string ConsoleView::cmd() const {
  return mInputText_Cmd ? mInputText_Cmd->text() : std::string();
}

void ConsoleView::setCmd(const std::string&) {
  if (mInputText_Cmd) mInputText_Cmd->setText({});
}

void ConsoleView::initSubControls() { bindings().bind(*this, *control(), name); }

void ConsoleView::disposeSubControls() { bindings().clear(*this); }

void ConsoleView::onBtnTriggered(platform::display::DisplayObject& target) {
  View::onBtnTriggered(target);
  if (mBtn_OK && &target == mBtn_OK.get() && onBtnOK) onBtnOK();
}

}  // namespace quorvel::view
