#pragma once
// The hidden debug console: a long touch on the main screen's resource bar
// opens it, and its OK sends the typed words to the game server in one
// xp.debug.Cmd. No answer is awaited and nothing of the client changes.
//
// Built only with the QV_DEBUG_CONSOLE option (on for debug builds): without
// it neither this class nor the console screen exists, so a caller guards its
// call with `#ifdef QV_DEBUG_CONSOLE`.
#include <string>
#include <vector>

#include "client/controller/Controller.h"

namespace quorvel::controller {

class DebugController : public Controller {
 public:
  explicit DebugController(std::string name = "Debug");
  ~DebugController() override;

  // Opens the console, or shows an open one again; each showing empties its line.
  void showConsoleView();
  // Closes the open console; nothing when none is open.
  void closeConsoleView();

  // The words as they go out: the text split at every single blank (empty
  // words kept where blanks follow each other or stand at an end), last
  // word first.
  static std::vector<std::string> commandArgs(const std::string& text);

 private:
  void onBtnOK(const std::string& text);

  struct State {
    // From the console's showing until its OK, its close or its closing:
    // a second OK on a closing console sends nothing.
    bool consoleOpen = false;
  };
  PerSession<State> mState{this};
};

}  // namespace quorvel::controller
