#pragma once
// Named tween scripts and the transitions screens and scenes come and go
// with. A script is a list of steps, each moving properties of one target
// of the caller's list over an interval; the steps of one target run one
// after another, the targets' chains all start together, and the script
// ends with the chain of its highest-indexed target. Scripts come from the
// start-up asset "tween": each child of its root carries a "name" and, as
// text, a JSON list of steps.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Tween.h"
#include "platform/display/Tweenable.h"

namespace pugi {
class xml_document;
}

namespace quorvel::utils {

class TweenMaker {
 public:
  struct Step {
    int object = 0;
    double interval = 0;
    std::vector<std::pair<std::string, double>> animation;
  };
  using Steps = std::vector<Step>;
  using Targets = std::vector<std::shared_ptr<platform::display::Tweenable>>;
  using ScriptEnd = std::function<void(uint32_t id)>;
  using Callback = std::function<void()>;
  using Format = std::function<std::string(double)>;
  using Unformat = std::function<double(const std::string&)>;

  // Reads a JSON list of steps. A text that is no JSON list gives false
  // (and a trace line naming the source); steps without a numeric interval
  // are traced and left out.
  static bool parseSteps(const std::string& json, Steps& out, const std::string& source);

  // Where the "tween" document comes from: the start-up store unless set.
  static void setScriptDocument(std::function<const pugi::xml_document*()> source);
  // Forgets the parsed scripts (a new document was set).
  static void clearScriptCache();

  // The id of the running script; 0 when the script is unknown, bad, or
  // there is nothing to run it on.
  static uint32_t makeTweensByName(const Targets& targets, const std::string& name,
                                   ScriptEnd onEnd = nullptr);
  static uint32_t makeTweens(const Targets& targets, const Steps& steps, ScriptEnd onEnd = nullptr);
  // The same for an animation something waits for: when the script does not
  // run (the pack lacks it), one trace line names it and `who`, and onEnd
  // runs at once with id 0, so that the waiting goes on.
  static uint32_t makeTweensByNameOrEnd(const Targets& targets, const std::string& name,
                                        ScriptEnd onEnd, std::string_view who);
  // Stops a running script on all its targets; an unknown id is ignored.
  static void removeTween(uint32_t id);
  static bool isRunning(uint32_t id);
  // Sets the first step at once and chains the rest; false for no steps.
  static bool makeTween(const std::shared_ptr<platform::display::Tweenable>& target,
                        const Steps& steps, Callback onEnd = nullptr);

  // The transitions; each completion comes 0.1 s after its tween ends.
  // False when nothing started (and no completion will come). The object
  // keeps its transition: one started on it cuts the one running (whose
  // completion then never comes) and gives back what that one held: its
  // block on the object's touches, and a zoom's pivot, place and scale.
  static bool addChildByFadeIn(const std::shared_ptr<platform::display::Container>& parent,
                               const platform::display::DisplayObjectPtr& child,
                               Callback completion = nullptr, double time = 0.5);
  static bool removeChildByFadeOut(const platform::display::DisplayObjectPtr& child,
                                   Callback completion = nullptr, double time = 0.5);
  static bool addChildByZoomIn(const std::shared_ptr<platform::display::Container>& parent,
                               const platform::display::DisplayObjectPtr& child,
                               Callback completion = nullptr, double time = 0.35);
  static bool removeChildByZoomOut(const platform::display::DisplayObjectPtr& child,
                                   Callback completion = nullptr, double time = 0.35);

  // Moves the bar's "value" property to the end value.
  static void makePrgTween(const std::shared_ptr<platform::display::Tweenable>& bar,
                           double endValue, double time = 0.5);

  // Counts the number a label shows to the end value, showing whole numbers
  // (rounded down) as it goes. Any label with text() and setText(std::string).
  template <typename Label>
  static void makeNumLabelTween(const std::shared_ptr<Label>& label, double endValue,
                                Format format = nullptr, Unformat unformat = nullptr,
                                double time = 0.5) {
    if (!label) return;
    std::weak_ptr<Label> weak = label;
    numLabelTween(
        label,
        [weak] {
          auto l = weak.lock();
          return l ? std::string(l->text()) : std::string();
        },
        [weak](const std::string& s) {
          if (auto l = weak.lock()) l->setText(s);
        },
        endValue, std::move(format), std::move(unformat), time);
  }
  static void numLabelTween(std::weak_ptr<void> owner, std::function<std::string()> getText,
                            std::function<void(const std::string&)> setText, double endValue,
                            Format format, Unformat unformat, double time);

  // The number as text without rounding, as values write numbers: integers
  // exactly (1e15 -> "1000000000000000"), reals in their shortest digits
  // without exponent form (2.5 -> "2.5", 0.000025 -> "0.000025").
  static std::string numberText(double value);

 private:
  static const Steps* findScript(const std::string& name, bool& bad);
};

}  // namespace quorvel::utils
