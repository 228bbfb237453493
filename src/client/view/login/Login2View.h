#pragma once
// The login screen: the logo, the chosen server's name and two buttons, OK
// (the login) and the server button (the server choice). Its background is
// the picture "panel_DengLu" stretched over the stage.
#include <functional>
#include <memory>
#include <string>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace platform::display {
class Image;
}
namespace platform::ui {
class Button;
class ImageLoader;
class TextInput;
}  // namespace platform::ui

namespace quorvel::view::login {

class Login2View : public View {
 public:
  static constexpr const char* BackgroundTexture = "panel_DengLu";
  static constexpr const char* LogoTexture = "Icon_Logo";

  Login2View();

  std::function<void()> onBtnOK;
  std::function<void()> onBtnServer;

  // Nothing while the controls are not built.
  void setBtnOkEnabled(bool enabled);
  void setServerName(const std::string& name);

  std::shared_ptr<platform::ui::Button> mBtnOK;
  std::shared_ptr<platform::ui::ImageLoader> mImgLogo;
  std::shared_ptr<platform::ui::TextInput> mTextInputFuWuQi;
  std::shared_ptr<platform::ui::Button> mBtn_Server;

  static const ViewBindingsOf<Login2View>& bindings();

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void onBtnTriggered(platform::display::DisplayObject& target) override;

 private:
  std::shared_ptr<platform::display::Image> mBackground;
};

}  // namespace quorvel::view::login
