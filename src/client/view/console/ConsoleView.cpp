/*
 * Passes the command line's text through to its bound input, keeping no copy.
 */
#include "client/view/console/ConsoleView.h"

namespace quorvel::view {

ConsoleView::ConsoleView() : View(Key) {}

std::string ConsoleView::cmd() const { return mInputText_Cmd->text(); }

void ConsoleView::setCmd(const std::string&) { mInputText_Cmd->setText({}); }

}  // namespace quorvel::view
