#include "client/view/login/Login2View.h"

#include "client/Constants.h"
#include "client/view/login/LoginScreenParts.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view::login {

Login2View::Login2View() : View("Login2") {
  addPreloadResource(LoginScreenParts::TextureGroup);
  mTransitionIn = TRANSITION_FADE_IN;
  mTransitionOut = TRANSITION_FADE_OUT;
  mAutoDispose = true;
  center();
}

const ViewBindingsOf<Login2View>& Login2View::bindings() {
  static const ViewBindingsOf<Login2View> table{
      {"BtnOK", &Login2View::mBtnOK},
      {"ImgLogo", &Login2View::mImgLogo},
      {"TextInputFuWuQi", &Login2View::mTextInputFuWuQi},
      {"Btn_Server", &Login2View::mBtn_Server},
  };
  return table;
}

void Login2View::initSubControls() {
  bindings().bind(*this, *control(), name);
  mBackground = LoginScreenParts::setStageBackground(*control(), BackgroundTexture);
  if (mTextInputFuWuQi) {
    mTextInputFuWuQi->setEnabled(false);
    mTextInputFuWuQi->isEditable = false;
  }
  if (mBtnOK) mBtnOK->setEnabled(true);
}

void Login2View::disposeSubControls() {
  LoginScreenParts::releaseStageBackground(*control(), mBackground);
  bindings().clear(*this);
}

void Login2View::setBtnOkEnabled(bool enabled) {
  if (mBtnOK) mBtnOK->setEnabled(enabled);
}

void Login2View::setServerName(const std::string& serverName) {
  if (mTextInputFuWuQi) mTextInputFuWuQi->setText(serverName);
}

void Login2View::onBtnTriggered(platform::display::DisplayObject& target) {
  if (&target == mBtnOK.get()) {
    if (onBtnOK) onBtnOK();
  } else if (&target == mBtn_Server.get()) {
    if (onBtnServer) onBtnServer();
  }
  View::onBtnTriggered(target);
}

}  // namespace quorvel::view::login
