#pragma once
// The message box: a text with OK, or with OK and close. It keeps its text
// until its control tree is released, so the text may be given before the
// controls exist; the style places the buttons whenever they exist.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::msg {

class TiShiView : public View {
 public:
  static constexpr const char* Key = "TiShi";
  TiShiView();

  // Called when OK is pressed.
  std::function<void()> onBtnOk;

  void setText(const std::string& text);
  const std::string& text() const { return mText; }
  // 1 (MsgBox_YesNo): OK on the left, close on the right; anything else: OK
  // alone, centred.
  void setStyle(int style);
  int style() const { return mStyle; }
  // An OK that pays (a recharge): carries the paid mark, so that nothing
  // presses it for the player. Until the controls are released.
  void setOkPaid(bool paid);
  bool okPaid() const { return mOkPaid; }

  bool ignoreHideZarnBtnRequest() const override { return true; }

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::TextArea> mTextArea_WenBen{this, "TextArea_WenBen"};
  Bound<platform::ui::Button> mBtn_Ok{this, "Btn_Ok", &TiShiView::onBtnOk};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  void applyStyle();

  std::string mText;
  int mStyle = 1;
  bool mOkPaid = false;
};

}  // namespace quorvel::view::msg
