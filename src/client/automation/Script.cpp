/*
 * Turns the text of a script into a list of steps, and a step back into the short form used in
 * reports. Each line is split into words, the first word picks the branch that checks the
 * arguments and fills one ScriptStep, and a stack of open if-views links each to its end. The
 * first bad line throws, so a caller gets either the whole script or none of it. Reading from a
 * file only loads the bytes and hands them to the same parser.
 */
#include "client/automation/Script.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "client/Constants.h"

namespace quorvel::automation {
namespace {

using Kind = ScriptStep::Kind;

// The carriage return counts as a blank, so lines ending in CR LF split into the same words as
// lines ending in LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of a line, and where each one starts (for a text that runs to the end).
struct Words {
  std::vector<std::string> words;
  // Runs parallel to words: starts[i] is the offset in the line at which words[i] begins.
  std::vector<size_t> starts;
};

Words split(const std::string& line) {
  Words w;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    // Blanks at the end of the line lead here; without the break an empty word would be added.
    if (i >= line.size()) break;
    size_t from = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    w.words.push_back(line.substr(from, i - from));
    w.starts.push_back(from);
  }
  return w;
}

// The rest of the line from the word at index (empty past the last word),
// without the trailing carriage return of a file written on another system.
std::string restFrom(const std::string& line, const Words& w, size_t index) {
  if (index >= w.words.size()) return {};
  // Cut from the line itself and not joined from the words, so blanks between words stay as
  // written. Trailing spaces and tabs are dropped too.
  std::string text = line.substr(w.starts[index]);
  while (!text.empty() && isBlank(text.back())) text.pop_back();
  return text;
}

// Takes digits only, so a sign or a decimal point is refused. With at most 12 digits the value
// stays far below the int64_t limit and cannot overflow. out is left alone on failure.
bool toNumber(const std::string& text, int64_t& out) {
  if (text.empty() || text.size() > 12) return false;
  int64_t v = 0;
  // The unsigned type matters: std::isdigit is undefined for a negative char, such as a byte of a
  // UTF-8 letter.
  for (unsigned char c : text) {
    if (!std::isdigit(c)) return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

Script Script::parse(const std::string& text, const std::string& name) {
  Script script;
  script.mName = name;
  // Indexes into mSteps of the if-views still without an end, the innermost last, so blocks may be
  // nested.
  std::vector<size_t> openIfs;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines and comments are skipped, so that errors name the line as an
    // editor shows it.
    ++number;
    const Words w = split(line);
    // Only a line whose first word starts with # is a comment; a # further on belongs to the step.
    if (w.words.empty() || w.words[0][0] == '#') continue;
    // Always throws, so the code after a call can rely on the condition that was checked.
    auto fail = [&](const std::string& why) { throw ScriptError(name, number, why); };
    const std::string& verb = w.words[0];
    const size_t args = w.words.size() - 1;
    auto wantArgs = [&](size_t least, size_t most, const char* form) {
      if (args < least || args > most) fail(verb + " wants " + form);
    };
    // Does not check that the word exists: the branch must have called wantArgs first or tested
    // args itself.
    auto readNumber = [&](size_t index, int64_t least, int64_t most, const char* what) {
      int64_t v = 0;
      if (!toNumber(w.words[index], v) || v < least || v > most)
        fail(std::string(what) + " \"" + w.words[index] + "\" is not a whole number from " +
             std::to_string(least) + " to " + std::to_string(most));
      return v;
    };
    // For "Login|Main" the bar is at 5, giving "Login", and the search goes on from 6 for "Main".
    // A bar at either end or two in a row leaves an empty key and is refused.
    auto readViews = [&](const std::string& word) {
      std::vector<std::string> keys;
      size_t from = 0;
      while (true) {
        size_t bar = word.find('|', from);
        std::string key = word.substr(from, bar == std::string::npos ? bar : bar - from);
        if (key.empty()) fail("an empty view key in \"" + word + "\"");
        keys.push_back(key);
        if (bar == std::string::npos) return keys;
        from = bar + 1;
      }
    };

    ScriptStep step;
    step.line = number;
    if (verb == "wait-view") {
      wantArgs(1, 2, "KEY[|KEY...] [TIMEOUT_MS]");
      step.kind = Kind::WaitView;
      step.views = readViews(w.words[1]);
      step.number = args == 2 ? readNumber(2, 1, 3600000, "the timeout") : DefaultTimeoutMs;
    } else if (verb == "if-view") {
      wantArgs(1, 1, "KEY[|KEY...]");
      step.kind = Kind::IfView;
      step.views = readViews(w.words[1]);
      // The step is appended at the end of the loop, so the present size is the index it will
      // have.
      openIfs.push_back(script.mSteps.size());
    } else if (verb == "end") {
      wantArgs(0, 0, "nothing after it");
      if (openIfs.empty()) fail("end without an if-view");
      step.kind = Kind::End;
      // The same holds for the end. With an if-view at index 2 and two steps inside it, the size
      // is 5 here, so jump becomes 5, where the end will stand.
      script.mSteps[openIfs.back()].jump = script.mSteps.size();
      openIfs.pop_back();
    } else if (verb == "tap") {
      wantArgs(2, 3, "KEY CONTROL [TIMEOUT_MS]");
      step.kind = Kind::Tap;
      step.views = {w.words[1]};
      step.control = w.words[2];
      step.number = args == 3 ? readNumber(3, 1, 3600000, "the timeout") : DefaultTimeoutMs;
    } else if (verb == "type") {
      // Two arguments are enough: without a text the step just empties the input. There is no
      // timeout argument because everything after the control is text.
      if (args < 2) fail("type wants KEY CONTROL TEXT");
      step.kind = Kind::Type;
      step.views = {w.words[1]};
      step.control = w.words[2];
      step.text = restFrom(line, w, 3);
      step.number = DefaultTimeoutMs;
    } else if (verb == "touch" || verb == "drag") {
      const bool drag = verb == "drag";
      wantArgs(drag ? 4 : 2, drag ? 5 : 2, drag ? "X Y TO_X TO_Y [MS]" : "X Y");
      step.kind = drag ? Kind::Drag : Kind::Touch;
      // A point off the stage touches nothing a player could: a bad line,
      // as a view key that no view has would be.
      auto point = [&](size_t index, double& x, double& y) {
        // The wide range here only catches words that are no number; the real limit is the stage's
        // size, tested next.
        x = static_cast<double>(readNumber(index, 0, 100000, "the coordinate"));
        y = static_cast<double>(readNumber(index + 1, 0, 100000, "the coordinate"));
        if (x >= Constants::GameWidth || y >= Constants::GameHeight)
          fail("the point " + w.words[index] + " " + w.words[index + 1] + " is off the " +
               std::to_string(Constants::GameWidth) + " x " +
               std::to_string(Constants::GameHeight) + " stage (x from 0 to " +
               std::to_string(Constants::GameWidth - 1) + ", y from 0 to " +
               std::to_string(Constants::GameHeight - 1) + ")");
      };
      point(1, step.x, step.y);
      if (drag) {
        point(3, step.toX, step.toY);
        // Zero stands for no time given, and the runner then makes one move a turn.
        step.number = args == 5 ? readNumber(5, 1, 60000, "the time") : 0;
      }
    } else if (verb == "advance" || verb == "pause") {
      wantArgs(1, 1, "MS");
      step.kind = verb == "pause" ? Kind::Pause : Kind::Advance;
      step.number = readNumber(1, 0, 3600000, "the time");
    } else if (verb == "screenshot") {
      // The file name is the rest of the line, so it may contain blanks.
      if (args < 1) fail("screenshot wants FILE");
      step.kind = Kind::Screenshot;
      step.text = restFrom(line, w, 1);
    } else if (verb == "print") {
      step.kind = Kind::Print;
      step.text = restFrom(line, w, 1);
    } else if (verb == "quit") {
      wantArgs(0, 1, "[CODE]");
      step.kind = Kind::Quit;
      step.number = args == 1 ? readNumber(1, 0, 255, "the exit code") : 0;
    } else if (verb == "enter") {
      wantArgs(1, 1, "arena|rob");
      if (w.words[1] != "arena" && w.words[1] != "rob") fail("enter wants arena or rob");
      step.kind = Kind::Enter;
      step.text = w.words[1];
    } else {
      fail("unknown step \"" + verb + "\"");
    }
    // Each line that gets here adds exactly one step, which the indexes stored in openIfs and jump
    // rely on.
    script.mSteps.push_back(std::move(step));
  }
  // The innermost open if-view is the one named.
  if (!openIfs.empty())
    throw ScriptError(name, script.mSteps[openIfs.back()].line, "if-view without its end");
  return script;
}

Script Script::fromFile(const std::string& path) {
  // Read as binary so that the bytes arrive unchanged on every platform; isBlank() deals with
  // carriage returns.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(path, 0, "cannot read the script");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parse(text, path);
}

// Leaves out timeouts and, for type, the text: the result heads each line the runner reports, and
// the runner holds back texts typed into redacted inputs.
std::string Script::describe(const ScriptStep& s) {
  auto point = [](double x, double y) {
    // parse() accepts only whole coordinates, so the cast loses nothing.
    return std::to_string(static_cast<int64_t>(x)) + " " + std::to_string(static_cast<int64_t>(y));
  };
  auto keys = [&] {
    std::string out;
    for (const auto& k : s.views) out += (out.empty() ? "" : "|") + k;
    return out;
  };
  switch (s.kind) {
    case Kind::WaitView:
      return "wait-view " + keys();
    case Kind::IfView:
      return "if-view " + keys();
    case Kind::End:
      return "end";
    case Kind::Tap:
      return "tap " + keys() + " " + s.control;
    case Kind::Type:
      return "type " + keys() + " " + s.control;
    case Kind::Touch:
      return "touch " + point(s.x, s.y);
    case Kind::Drag:
      return "drag " + point(s.x, s.y) + " " + point(s.toX, s.toY) +
             (s.number > 0 ? " " + std::to_string(s.number) : std::string());
    case Kind::Advance:
      return "advance " + std::to_string(s.number);
    case Kind::Pause:
      return "pause " + std::to_string(s.number);
    case Kind::Screenshot:
      return "screenshot " + s.text;
    case Kind::Print:
      // The text is left out because the runner reports it right after this.
      return "print";
    case Kind::Quit:
      return "quit " + std::to_string(s.number);
    case Kind::Enter:
      return "enter " + s.text;
  }
  return {};
}

}  // namespace quorvel::automation
