#pragma once
// The prologue: five lines of opening text animated by the tween script
// "Prologue", ended by the script or by a touch. Every ending dispatches
// "complete" and closes the screen; the login flow reacts to the first.
#include <cstdint>
#include <memory>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace platform::ui {
class Label;
}

namespace quorvel::view::login {

class PrologueView : public View {
 public:
  static constexpr const char* EVENT_COMPLETE = "complete";
  static constexpr const char* ScriptName = "Prologue";

  PrologueView();

  std::shared_ptr<platform::ui::Label> mLine1, mLine2, mLine3, mLine4, mLine5;
  std::shared_ptr<platform::ui::Label> mLabelSkip;

  static const ViewBindingsOf<PrologueView>& bindings();
  // The running script's id, 0 for none.
  uint32_t tweenId() const { return mTweenId; }

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void onViewShow() override;

 private:
  void complete();

  uint32_t mTweenId = 0;
};

}  // namespace quorvel::view::login
