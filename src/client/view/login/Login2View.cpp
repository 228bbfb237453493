/*
 * Sets up the login screen's controls and its stage background, which is taken in
 * initSubControls() and released in disposeSubControls(); both buttons report straight to their
 * callbacks.
 */
#include "client/view/login/Login2View.h"

#include "client/Constants.h"
#include "client/view/login/LoginScreenParts.h"
#include "platform/display/Image.h"

namespace quorvel::view::login {

Login2View::Login2View() : View(Key) {
  addPreloadResource(LoginScreenParts::TextureGroup);
  mTransitionIn = TRANSITION_FADE_IN;
  mTransitionOut = TRANSITION_FADE_OUT;
  mAutoDispose = true;
  center();
}

void Login2View::initSubControls() {
  mBackground = LoginScreenParts::setStageBackground(*control(), BackgroundTexture);
  // The field only displays the server's name, so typing is shut off and its text comes through
  // setServerName().
  mTextInputFuWuQi->setEnabled(false);
  mTextInputFuWuQi->isEditable = false;
  mBtnOK->setEnabled(true);
}

void Login2View::disposeSubControls() {
  LoginScreenParts::releaseStageBackground(*control(), mBackground);
}

void Login2View::setBtnOkEnabled(bool enabled) { mBtnOK->setEnabled(enabled); }

void Login2View::setServerName(const std::string& serverName) {
  mTextInputFuWuQi->setText(serverName);
}

}  // namespace quorvel::view::login
