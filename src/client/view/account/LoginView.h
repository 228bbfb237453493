#pragma once
// The own-account login screen: an account name, a password, the chosen
// server's name and a box to remember the name. No road of this client opens
// it; a flow that does wires the three buttons and reads the fields. The
// password is only ever read from its input and never kept by the screen.
#include <functional>
#include <memory>
#include <string>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace platform::ui {
class Button;
class Check;
class ImageLoader;
class TextInput;
}  // namespace platform::ui

namespace quorvel::view {

class LoginView : public View {
 public:
  LoginView();

  std::function<void()> onBtnOK;
  std::function<void()> onBtnReg;
  std::function<void()> onBtnServer;

  std::string textInputNameValue() const;
  void setTextInputNameValue(const std::string& value);
  std::string textInputPasswordValue() const;
  // Empties the password, whatever is given.
  void setTextInputPasswordValue(const std::string& value);
  // Ignored while the controls are not built.
  void setBtnOkEnabled(bool enabled);
  bool btnOkEnabled() const;
  bool rememberUserName() const;
  void setRememberUserName(bool remember);
  void setServerName(const std::string& name);

  static const ViewBindingsOf<LoginView>& bindings();

  std::shared_ptr<platform::ui::Button> mBtnOK;
  std::shared_ptr<platform::ui::Button> mBtn_Reg;
  std::shared_ptr<platform::ui::Button> mBtn_Server;
  std::shared_ptr<platform::ui::TextInput> mTextInputName;
  std::shared_ptr<platform::ui::TextInput> mTextInputPassword;
  std::shared_ptr<platform::ui::TextInput> mTextInputFuWuQi;
  std::shared_ptr<platform::ui::ImageLoader> mImgLogo;
  std::shared_ptr<platform::ui::Check> mChk_JiZhu;

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void onBtnTriggered(platform::display::DisplayObject& target) override;
};

}  // namespace quorvel::view
