#pragma once
// The own-account login screen: an account name, a password, the chosen
// server's name and a box to remember the name. The login flow opens it in
// place of the channel's login screen when the channel's players hold
// accounts of the game's own, wires the three buttons and reads the fields.
// The password is only ever read from its input and never kept by the screen.
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Check.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view {

class LoginView : public View {
 public:
  static constexpr const char* Key = "Login";
  LoginView();

  std::function<void()> onBtnOK;
  std::function<void()> onBtnReg;
  std::function<void()> onBtnServer;

  std::string textInputNameValue() const;
  void setTextInputNameValue(const std::string& value);
  std::string textInputPasswordValue() const;
  // Empties the password, whatever is given.
  void setTextInputPasswordValue(const std::string& value);
  void setBtnOkEnabled(bool enabled);
  // False while the controls are not built.
  bool btnOkEnabled() const;
  bool rememberUserName() const;
  void setRememberUserName(bool remember);
  void setServerName(const std::string& name);

  Bound<platform::ui::Button> mBtnOK{this, "BtnOK", &LoginView::onBtnOK};
  Bound<platform::ui::Button> mBtn_Reg{this, "Btn_Reg", &LoginView::onBtnReg};
  Bound<platform::ui::Button> mBtn_Server{this, "Btn_Server", &LoginView::onBtnServer};
  Bound<platform::ui::TextInput> mTextInputName{this, "TextInputName"};
  Bound<platform::ui::TextInput> mTextInputPassword{this, "TextInputPassword"};
  Bound<platform::ui::TextInput> mTextInputFuWuQi{this, "TextInputFuWuQi"};
  Bound<platform::ui::ImageLoader> mImgLogo{this, "ImgLogo"};
  Bound<platform::ui::Check> mChk_JiZhu{this, "Chk_JiZhu"};

 protected:
  void initSubControls() override;
};

}  // namespace quorvel::view
