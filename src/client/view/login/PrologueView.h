#pragma once
// The prologue: five lines of opening text animated by the tween script
// "Prologue", ended by the script or by a touch. Every ending dispatches
// "complete", reports onComplete and closes the screen; the login flow
// reacts to the first.
#include <cstdint>
#include <functional>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Label.h"

namespace quorvel::view::login {

class PrologueView : public View {
 public:
  static constexpr const char* Key = "Prologue";
  static constexpr const char* EVENT_COMPLETE = "complete";
  static constexpr const char* ScriptName = "Prologue";

  PrologueView();

  std::function<void()> onComplete;

  Bound<platform::ui::Label> mLine1{this, "Line1"}, mLine2{this, "Line2"}, mLine3{this, "Line3"},
      mLine4{this, "Line4"}, mLine5{this, "Line5"};
  Bound<platform::ui::Label> mLabelSkip{this, "LabelSkip"};

  // The running script's id, 0 for none.
  uint32_t tweenId() const { return mTweenId; }

 protected:
  void onViewShow() override;

 private:
  void complete();

  uint32_t mTweenId = 0;
};

}  // namespace quorvel::view::login
