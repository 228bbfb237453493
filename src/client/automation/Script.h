#pragma once
// An automation script: one step a line, read whole before anything runs, so
// that a bad line is refused with its number before the client moves.
//
//   # a comment; blank lines are skipped
//   wait-view KEY[|KEY...] [TIMEOUT_MS]  until one of the views is on the stage and done
//                                        opening (default 10000 ms)
//   if-view KEY[|KEY...]                 runs the steps up to the matching `end` only
//   ...                                  when one of the views is on the stage now
//   end
//   tap KEY CONTROL [TIMEOUT_MS]         a touch (began, then ended a turn later) at the
//                                        centre of the view's control, once a touch there
//                                        reaches it and it is enabled (default 10000 ms)
//   type KEY CONTROL TEXT                taps the text input, then replaces its text as a
//                                        player would: deletes it, then types TEXT (the
//                                        rest of the line, blanks included)
//   touch X Y                            a touch (began, then ended a turn later) at the
//                                        stage's point: for what has no control name, as
//                                        a building of the city map
//   drag X Y TO_X TO_Y [MS]              a touch down at (X, Y), moved to (TO_X, TO_Y) one
//                                        move a turn, in DragMoves moves, or with MS those
//                                        moves spread evenly over MS ms of client time (a
//                                        slow drag, never a fling), then lifted there
//   advance MS                           lets MS ms of client time pass
//   pause MS                             lets MS ms of client time pass at a waiting
//                                        step's pace, so that a server across a socket
//                                        has the time to answer
//   screenshot FILE                      writes the current frame as PNG
//   print TEXT                           prints the rest of the line
//   quit [CODE]                          exits the client with CODE (default 0)
//
// Views are named by their view keys, controls by their layout names.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel::automation {

struct ScriptStep {
  enum class Kind {
    WaitView,
    IfView,
    End,
    Tap,
    Type,
    Touch,
    Drag,
    Advance,
    Pause,
    Screenshot,
    Print,
    Quit,
    // arena, raids and city conquest: the ways in that the activity hub will give
    Enter
  };
  Kind kind = Kind::Print;
  int line = 0;                    // 1-based, in the script's text
  std::vector<std::string> views;  // wait-view, if-view: any of these; tap, type: the one
  std::string control;             // tap, type
  std::string text;                // type, print; screenshot: the file
  int64_t number = 0;              // timeout, ms to advance or to drag, exit code
  size_t jump = 0;                 // if-view: the index of its `end`
  double x = 0, y = 0;             // touch, drag: the stage's point where the touch begins
  double toX = 0, toY = 0;         // drag: where it ends
};

// A line that does not read: "FILE:LINE: why".
class ScriptError : public std::runtime_error {
 public:
  // Line 0: the script as a whole ("FILE: why").
  ScriptError(const std::string& name, int line, const std::string& why)
      : std::runtime_error(name + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " +
                           why),
        mLine(line) {}
  int line() const { return mLine; }

 private:
  int mLine;
};

class Script {
 public:
  static constexpr int64_t DefaultTimeoutMs = 10000;
  static constexpr int DragMoves = 10;

  // name: how step lines and errors name the script (its file). Throws
  // ScriptError for the first line that does not read.
  static Script parse(const std::string& text, const std::string& name = "script");
  // Throws ScriptError (line 0) when the file cannot be read.
  static Script fromFile(const std::string& path);

  const std::string& name() const { return mName; }
  const std::vector<ScriptStep>& steps() const { return mSteps; }
  // The step as written, for the step lines ("tap Login2 BtnOK").
  static std::string describe(const ScriptStep& step);

 private:
  std::string mName;
  std::vector<ScriptStep> mSteps;
};

}  // namespace quorvel::automation
