/*
 * Sets up the login screen over its layout: construction chooses the fades, the centring and the
 * "login" resource, initSubControls locks the server input and masks the password, and the
 * accessors pass values straight to and from the controls. Apart from btnOkEnabled, the accessors
 * use the controls without testing that they are bound, so they need a built screen.
 */
#include "client/view/account/LoginView.h"

#include "client/view/RedactedMark.h"

namespace quorvel::view {

LoginView::LoginView() : View(Key) {
  setAutoDispose(true);
  mTransitionIn = TRANSITION_FADE_IN;
  mTransitionOut = TRANSITION_FADE_OUT;
  center();
  addPreloadResource("login");
}

void LoginView::initSubControls() {
  mTextInputFuWuQi->setEnabled(false);
  mTextInputFuWuQi->isEditable = false;
  // Masked whatever the layout says.
  mTextInputPassword->setDisplayAsPassword(true);
  // The account name is a credential as much as the password.
  markRedacted(*mTextInputName);
  mImgLogo->setSourceName("Icon_Logo");
}

std::string LoginView::textInputNameValue() const { return mTextInputName->text(); }

void LoginView::setTextInputNameValue(const std::string& value) { mTextInputName->setText(value); }

std::string LoginView::textInputPasswordValue() const { return mTextInputPassword->text(); }

void LoginView::setTextInputPasswordValue(const std::string&) { mTextInputPassword->setText({}); }

void LoginView::setBtnOkEnabled(bool enabled) { mBtnOK->setEnabled(enabled); }

// bound() is tested first, so && stops before the button is used while there is none.
bool LoginView::btnOkEnabled() const { return mBtnOK.bound() && mBtnOK->isEnabled(); }

bool LoginView::rememberUserName() const { return mChk_JiZhu->isSelected(); }

void LoginView::setRememberUserName(bool remember) { mChk_JiZhu->setSelected(remember); }

void LoginView::setServerName(const std::string& serverName) {
  mTextInputFuWuQi->setText(serverName);
}

}  // namespace quorvel::view
