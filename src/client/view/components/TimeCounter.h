#pragma once
// A countdown shown in a label, ticking once a second on a platform timer.
// Above 24 whole hours (in day mode) it reads "<days><day><hours><hour>",
// else "HH:MM:SS". The timer lives in the counter's own scope, so a disposed
// or destroyed counter never ticks again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Scope.h"
#include "platform/ui/Label.h"

namespace quorvel::view::components {

class TimeCounter {
 public:
  using TextOf = std::function<std::string(const std::string& key)>;

  TimeCounter();
  ~TimeCounter();
  TimeCounter(const TimeCounter&) = delete;
  TimeCounter& operator=(const TimeCounter&) = delete;

  std::function<void()> onTimerCount, onTimerCountStop, onTimerCountForceStop;
  // The texts of "day" and "hour", from whoever shows the counter; unset,
  // the units are left out.
  TextOf textOf;

  void setLabel(std::shared_ptr<platform::ui::Label> label) { mLabel = std::move(label); }
  platform::ui::Label* label() const { return mLabel.get(); }

  int64_t leftTime() const { return mLeftMs; }
  // Resets at 0 or less, starts otherwise.
  void setLeftTime(int64_t ms);

  void start();
  // Calls onTimerCountForceStop whenever a timer exists, running or not.
  void stop();
  void reset();
  void dispose();

  bool hideAfterCD() const { return mHideAfterCD; }
  void setHideAfterCD(bool hide);
  bool isRunning() const { return mHasTimer && mRunning; }
  bool dayMode = true;

  // The text for ms left, as the label shows it.
  std::string textFor(int64_t ms) const;

 private:
  void tick();
  void writeText();

  std::shared_ptr<platform::ui::Label> mLabel;
  platform::runtime::Scope mScope;
  bool mHasTimer = false, mRunning = false;
  int64_t mLeftMs = 0;
  bool mHideAfterCD = true;
};

}  // namespace quorvel::view::components
