#pragma once
// The login screen: the logo, the chosen server's name and two buttons, OK
// (the login) and the server button (the server choice). Its background is
// the picture "panel_DengLu" stretched over the stage.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TextInput.h"

namespace platform::display {
class Image;
}

namespace quorvel::view::login {

class Login2View : public View {
 public:
  static constexpr const char* Key = "Login2";
  static constexpr const char* BackgroundTexture = "panel_DengLu";
  static constexpr const char* LogoTexture = "Icon_Logo";

  Login2View();

  std::function<void()> onBtnOK;
  std::function<void()> onBtnServer;

  void setBtnOkEnabled(bool enabled);
  void setServerName(const std::string& name);

  Bound<platform::ui::Button> mBtnOK{this, "BtnOK", &Login2View::onBtnOK};
  Bound<platform::ui::ImageLoader> mImgLogo{this, "ImgLogo"};
  Bound<platform::ui::TextInput> mTextInputFuWuQi{this, "TextInputFuWuQi"};
  Bound<platform::ui::Button> mBtn_Server{this, "Btn_Server", &Login2View::onBtnServer};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  std::shared_ptr<platform::display::Image> mBackground;
};

}  // namespace quorvel::view::login
