/*
 * Opens a console screen, splits its line into words and sends them as one command. The
 * consoleOpen flag is raised when the screen shows and ties the steps together: the OK handler and
 * closeConsoleView() both do nothing once it is down.
 */
#include "client/controller/DebugController.h"

#include <algorithm>

#include "client/view/console/ConsoleView.h"
#include "xp/debug.pb.h"

namespace quorvel::controller {

DebugController::DebugController(std::string name) : Controller(std::move(name)) {}

DebugController::~DebugController() = default;

// For "add  gold 5" with two blanks after add, the result is "5", "gold", "", "add". An empty text
// still gives one empty word.
std::vector<std::string> DebugController::commandArgs(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  for (;;) {
    const size_t blank = text.find(' ', start);
    if (blank == std::string::npos) {
      words.push_back(text.substr(start));
      break;
    }
    words.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  std::reverse(words.begin(), words.end());
  return words;
}

void DebugController::showConsoleView() {
  openView<view::ConsoleView>({
      .shown =
          [this](view::ConsoleView& console) {
            mState->consoleOpen = true;
            console.setCmd({});
          },
      .built =
          [this](view::ConsoleView& console) {
            // The screen calls it itself, so it is there whenever it runs.
            view::ConsoleView* v = &console;
            connect(console.onBtnOK, [this, v] { onBtnOK(v->cmd()); });
          },
      .closed = [this](view::ConsoleView&) { mState->consoleOpen = false; },
  });
}

void DebugController::closeConsoleView() {
  if (!mState->consoleOpen) return;
  // Lowered before the close, so an OK arriving while the screen goes away is ignored.
  mState->consoleOpen = false;
  closeView<view::ConsoleView>();
}

void DebugController::onBtnOK(const std::string& text) {
  if (!mState->consoleOpen) return;
  // An empty line only closes the console; without this test a command with one empty word would
  // go out.
  if (!text.empty()) {
    ::xp::debug::Cmd cmd;
    for (auto& word : commandArgs(text)) cmd.add_args(std::move(word));
    send(cmd);
  }
  closeConsoleView();
}

}  // namespace quorvel::controller
