#include "client/view/account/LoginView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Check.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view {

LoginView::LoginView() : View("Login") {
  setAutoDispose(true);
  mTransitionIn = TRANSITION_FADE_IN;
  mTransitionOut = TRANSITION_FADE_OUT;
  center();
  addPreloadResource("login");
}

const ViewBindingsOf<LoginView>& LoginView::bindings() {
  static const ViewBindingsOf<LoginView> table{
      {"BtnOK", &LoginView::mBtnOK},
      {"Btn_Reg", &LoginView::mBtn_Reg},
      {"Btn_Server", &LoginView::mBtn_Server},
      {"TextInputName", &LoginView::mTextInputName},
      {"TextInputPassword", &LoginView::mTextInputPassword},
      {"TextInputFuWuQi", &LoginView::mTextInputFuWuQi},
      {"ImgLogo", &LoginView::mImgLogo},
      {"Chk_JiZhu", &LoginView::mChk_JiZhu},
  };
  return table;
}

void LoginView::initSubControls() {
  bindings().bind(*this, *control(), name);
  if (mTextInputFuWuQi) {
    mTextInputFuWuQi->setEnabled(false);
    mTextInputFuWuQi->isEditable = false;
  }
  // Masked whatever the layout says.
  if (mTextInputPassword) mTextInputPassword->setDisplayAsPassword(true);
  if (mImgLogo) mImgLogo->setSourceName("Icon_Logo");
}

void LoginView::disposeSubControls() { bindings().clear(*this); }

void LoginView::onBtnTriggered(platform::display::DisplayObject& target) {
  View::onBtnTriggered(target);
  if (mBtnOK && &target == mBtnOK.get()) {
    if (onBtnOK) onBtnOK();
  } else if (mBtn_Reg && &target == mBtn_Reg.get()) {
    if (onBtnReg) onBtnReg();
  } else if (mBtn_Server && &target == mBtn_Server.get()) {
    if (onBtnServer) onBtnServer();
  }
}

std::string LoginView::textInputNameValue() const {
  return mTextInputName ? mTextInputName->text() : std::string();
}

void LoginView::setTextInputNameValue(const std::string& value) {
  if (mTextInputName) mTextInputName->setText(value);
}

std::string LoginView::textInputPasswordValue() const {
  return mTextInputPassword ? mTextInputPassword->text() : std::string();
}

void LoginView::setTextInputPasswordValue(const std::string&) {
  if (mTextInputPassword) mTextInputPassword->setText({});
}

void LoginView::setBtnOkEnabled(bool enabled) {
  if (mBtnOK) mBtnOK->setEnabled(enabled);
}

bool LoginView::btnOkEnabled() const { return mBtnOK && mBtnOK->isEnabled(); }

bool LoginView::rememberUserName() const { return mChk_JiZhu && mChk_JiZhu->isSelected(); }

void LoginView::setRememberUserName(bool remember) {
  if (mChk_JiZhu) mChk_JiZhu->setSelected(remember);
}

void LoginView::setServerName(const std::string& serverName) {
  if (mTextInputFuWuQi) mTextInputFuWuQi->setText(serverName);
}

}  // namespace quorvel::view
