#include "client/controller/DebugController.h"

#include <algorithm>

#include "client/Game.h"
#include "client/net/XNet.h"
#include "client/view/ViewManager.h"
#include "client/view/console/ConsoleView.h"
#include "platform/runtime/Trace.h"
#include "xp/debug.pb.h"

namespace quorvel::controller {

DebugController::DebugController(std::string name) : Controller(std::move(name)) {}

DebugController::~DebugController() = default;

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

view::ViewManager* DebugController::views() const {
  if (mViews) return mViews;
  auto* game = Game::instance();
  return game ? game->viewManager() : nullptr;
}

void DebugController::showConsoleView() {
  auto* manager = views();
  if (!manager) {
    platform::runtime::trace("debug console: no screen manager");
    return;
  }
  manager->openView("Console", mViewScope.guard([this](view::View& shown) {
    auto console = std::dynamic_pointer_cast<view::ConsoleView>(shown.shared_from_this());
    if (!console) {
      platform::runtime::trace("debug console: \"Console\" is not a console screen");
      return;
    }
    mConsoleView = console;
    console->setCmd({});
    console->onBtnOK = mViewScope.guard([this] { onBtnOK(); });
  }),
                    nullptr, mViewScope.guard([this](view::View& closed) {
                      if (mConsoleView.get() == &closed) mConsoleView.reset();
                    }));
}

void DebugController::closeConsoleView() {
  if (!mConsoleView) return;
  auto console = std::move(mConsoleView);
  console->close();
}

void DebugController::onBtnOK() {
  if (!mConsoleView) return;
  const std::string text = mConsoleView->cmd();
  if (!text.empty()) {
    ::xp::debug::Cmd cmd;
    for (auto& word : commandArgs(text)) cmd.add_args(std::move(word));
    send(cmd);
  }
  closeConsoleView();
}

void DebugController::send(const google::protobuf::Message& message) {
  if (mSend) {
    mSend(message);
    return;
  }
  auto* game = Game::instance();
  if (game && game->session())
    game->session()->send(message);
  else
    platform::runtime::trace("debug console: no session to send the command through");
}

}  // namespace quorvel::controller
