#pragma once
// The marquee: a strip on the main screen across which one text scrolls from
// right to left, 1 point every 20 ms, and is gone once its right edge has
// passed the strip's left edge. A new text replaces the one crossing and
// starts again from the right edge. The strip shows only while a text
// crosses it. It takes no touches, has no transitions
// and only the forced batch close shuts it. The text is markup of the system
// messages (values escaped there).
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/runtime/Timers.h"
#include "platform/ui/Label.h"

namespace quorvel::view {

class XiTongGongGaoView : public View {
 public:
  static constexpr const char* Key = "XiTongGongGao";
  static constexpr int64_t TickMs = 20;
  static constexpr double StepPoints = 1;

  XiTongGongGaoView();
  ~XiTongGongGaoView() override;

  void showMsg(const std::string& text);
  bool scrolling() const { return mTimer.running(); }
  // Whether the strip is drawn: only while a text crosses it.
  bool stripShown() const { return control() && control()->visible; }

  Bound<platform::ui::Label> mLabel_GongGao{this, "Label_GongGao"};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  void tick();
  void showStrip(bool shown);
  // The strip's width, in the coordinates of the label's parent (the strip
  // starts at 0 there).
  double stripWidth() const;

  platform::runtime::Timer mTimer;
};

}  // namespace quorvel::view
