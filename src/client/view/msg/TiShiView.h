#pragma once
// The message box: a text with OK, or with OK and close. It keeps its text
// until its control tree is released, so the text may be given before the
// controls exist; the style places the buttons whenever they exist.
#include <functional>
#include <memory>
#include <string>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace platform::ui {
class Button;
class Panel;
class TextArea;
}  // namespace platform::ui

namespace quorvel::view::msg {

class TiShiView : public View {
 public:
  explicit TiShiView(std::string viewName = "TiShi", std::string xmlFileName = {});

  static const ViewBindingsOf<TiShiView>& bindings();

  // Called when OK is pressed (after the base has seen the close button).
  std::function<void()> onBtnOk;

  void setText(const std::string& text);
  const std::string& text() const { return mText; }
  // 1 (MsgBox_YesNo): OK on the left, close on the right; anything else: OK
  // alone, centred.
  void setStyle(int style);
  int style() const { return mStyle; }

  bool ignoreHideZarnBtnRequest() const override { return true; }

  std::shared_ptr<platform::ui::Panel> mPanel_Main;
  std::shared_ptr<platform::ui::TextArea> mTextArea_WenBen;
  std::shared_ptr<platform::ui::Button> mBtn_Ok;

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void initEvent() override;
  void onBtnTriggered(platform::display::DisplayObject& target) override;

 private:
  void applyStyle();

  std::string mText;
  int mStyle = 1;
};

}  // namespace quorvel::view::msg
