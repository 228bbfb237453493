#pragma once
// The hidden debug console: a long touch on the main screen's resource bar
// opens it, and its OK sends the typed words to the game server in one
// xp.debug.Cmd. No answer is awaited and nothing of the client changes.
//
// Built only with the QV_DEBUG_CONSOLE option (on for debug builds): without
// it neither this class nor the console screen exists, so a caller guards its
// call with `#ifdef QV_DEBUG_CONSOLE`.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "platform/runtime/Scope.h"

namespace google::protobuf {
class Message;
}
namespace quorvel::view {
class ConsoleView;
class ViewManager;
}  // namespace quorvel::view

namespace quorvel::controller {

class DebugController : public Controller {
 public:
  explicit DebugController(std::string name = "Debug");
  ~DebugController() override;

  // Opens the console, or shows an open one again; each showing empties its line.
  void showConsoleView();
  // Closes the held console and forgets it; nothing when none is held.
  void closeConsoleView();
  // The open console; null while closed.
  const std::shared_ptr<view::ConsoleView>& consoleView() const { return mConsoleView; }

  // The words as they go out: the text split at every single blank (empty
  // words kept where blanks follow each other or stand at an end), last
  // word first.
  static std::vector<std::string> commandArgs(const std::string& text);

  // Where requests go and screens open: the game's session and screen
  // manager unless set (tests).
  void setSend(std::function<bool(const google::protobuf::Message&)> send) {
    mSend = std::move(send);
  }
  void setViewManager(view::ViewManager* views) { mViews = views; }

 private:
  void onBtnOK();
  void send(const google::protobuf::Message& message);
  view::ViewManager* views() const;

  std::shared_ptr<view::ConsoleView> mConsoleView;
  std::function<bool(const google::protobuf::Message&)> mSend;
  view::ViewManager* mViews = nullptr;
  // The console's callbacks; kept through resets, gone with the controller.
  platform::runtime::Scope mViewScope;
};

}  // namespace quorvel::controller
