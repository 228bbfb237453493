#include "client/view/account/ZhuCeView.h"

#include <initializer_list>
#include <regex>

#include "platform/display/text/TextFormatRegistry.h"
#include "platform/display/text/Utf.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Check.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view {

namespace {
void setVisible(const std::shared_ptr<platform::display::DisplayObject>& control, bool shown) {
  if (control) control->visible = shown;
}
void setIcon(const std::shared_ptr<platform::ui::ImageLoader>& icon, bool passed) {
  if (icon) icon->setSourceName(passed ? ZhuCeView::IconPassed : ZhuCeView::IconFailed);
}
bool holdsText(const std::shared_ptr<platform::ui::TextInput>& input) {
  return input && !input->text().empty();
}
}  // namespace

ZhuCeView::ZhuCeView() : View("ZhuCe") {
  setModal(true);
  mTransitionIn = TRANSITION_NONE;
  mTransitionOut = TRANSITION_NONE;
}

const ViewBindingsOf<ZhuCeView>& ZhuCeView::bindings() {
  static const ViewBindingsOf<ZhuCeView> table{
      {"Text_YongHuMing", &ZhuCeView::mText_YongHuMing},
      {"Text_MiMa", &ZhuCeView::mText_MiMa},
      {"Text_MiMa2", &ZhuCeView::mText_MiMa2},
      {"Img_TiShi1", &ZhuCeView::mImg_TiShi1},
      {"Img_TiShi2", &ZhuCeView::mImg_TiShi2},
      {"Img_TiShi3", &ZhuCeView::mImg_TiShi3},
      {"Label_YongHuMing", &ZhuCeView::mLabel_YongHuMing},
      {"Label_MiMa", &ZhuCeView::mLabel_MiMa},
      {"Label_ChongFuMiMa", &ZhuCeView::mLabel_ChongFuMiMa},
      {"Chk_JiZhu", &ZhuCeView::mChk_JiZhu},
      {"Btn_XieYi", &ZhuCeView::mBtn_XieYi},
      {"Btn_ZhuCe", &ZhuCeView::mBtn_ZhuCe},
  };
  return table;
}

bool ZhuCeView::isPhoneNumber(const std::string& text) {
  static const std::regex pattern("^(1(([35][0-9])|(47)|[8][01236789]))\\d{8}$");
  return std::regex_match(text, pattern);
}

bool ZhuCeView::isPasswordLength(const std::string& text) {
  const size_t units = platform::display::utf16Length(text);
  return units >= PasswordMinChars && units <= PasswordMaxChars;
}

void ZhuCeView::initSubControls() {
  bindings().bind(*this, *control(), name);
  // The inputs' rules are the screen's own, whatever the layout says.
  const auto prompt = platform::display::TextFormatRegistry::shared().find(PromptFormat);
  if (!prompt) platform::runtime::trace("view ZhuCe: no text format " + std::string(PromptFormat));
  auto setUp = [&prompt](platform::ui::TextInput* input, size_t maxChars, bool masked,
                         const char* promptText) {
    if (!input) return;
    input->setMaxChars(maxChars);
    if (masked) input->setDisplayAsPassword(true);
    input->setPaddingTop(InputPaddingTop);
    input->setPrompt(promptText);
    if (prompt) input->setPromptFormat(*prompt);
  };
  setUp(mText_YongHuMing.get(), PhoneNumberChars, false, "请输入手机号码");
  if (mText_YongHuMing) mText_YongHuMing->setRestrict("0-9");
  setUp(mText_MiMa.get(), PasswordMaxChars, true, "请输入6位以上数字或英文密码");
  setUp(mText_MiMa2.get(), PasswordMaxChars, true, "请再一次输入密码");
  using Shown = std::initializer_list<platform::display::DisplayObject*>;
  for (auto* shown : Shown{mImg_TiShi1.get(), mImg_TiShi2.get(), mImg_TiShi3.get(),
                           mLabel_YongHuMing.get(), mLabel_MiMa.get(), mLabel_ChongFuMiMa.get()})
    if (shown) shown->visible = false;
  updateZhuCeButton();
}

void ZhuCeView::disposeSubControls() { bindings().clear(*this); }

void ZhuCeView::initEvent() {
  View::initEvent();
  if (mChk_JiZhu)
    controlScope() += mChk_JiZhu->addEventListener(platform::ui::EVENT_CHANGE,
                                                   [this](auto&) { updateZhuCeButton(); });
}

void ZhuCeView::updateZhuCeButton() {
  if (!mBtn_ZhuCe) return;
  mBtn_ZhuCe->setEnabled(mChk_JiZhu && mChk_JiZhu->isSelected() && holdsText(mText_YongHuMing) &&
                         holdsText(mText_MiMa) && holdsText(mText_MiMa2));
}

void ZhuCeView::onBtnTriggered(platform::display::DisplayObject& target) {
  View::onBtnTriggered(target);
  if (mBtn_XieYi && &target == mBtn_XieYi.get()) {
    if (onBtnXieYi) onBtnXieYi();
  } else if (mBtn_ZhuCe && &target == mBtn_ZhuCe.get()) {
    if (checkInputs() && onBtnZhuCe) onBtnZhuCe();
  }
}

bool ZhuCeView::checkInputs() {
  setVisible(mImg_TiShi1, true);
  setVisible(mImg_TiShi2, true);
  setVisible(mImg_TiShi3, true);

  const bool numberPassed = isPhoneNumber(userName());
  setIcon(mImg_TiShi1, numberPassed);
  setVisible(mLabel_YongHuMing, !numberPassed);

  const std::string first = password();
  bool passwordPassed = isPasswordLength(first);
  if (passwordPassed) {
    setIcon(mImg_TiShi2, true);
    setIcon(mImg_TiShi3, true);
    setVisible(mLabel_MiMa, false);
    const bool repeated = mText_MiMa2 && mText_MiMa2->text() == first;
    if (!repeated) setIcon(mImg_TiShi3, false);
    setVisible(mLabel_ChongFuMiMa, !repeated);
    passwordPassed = repeated;
  } else {
    setIcon(mImg_TiShi2, false);
    setIcon(mImg_TiShi3, false);
    setVisible(mLabel_MiMa, true);
    setVisible(mLabel_ChongFuMiMa, false);
  }
  return numberPassed && passwordPassed;
}

std::string ZhuCeView::userName() const {
  return mText_YongHuMing ? mText_YongHuMing->text() : std::string();
}

std::string ZhuCeView::password() const { return mText_MiMa ? mText_MiMa->text() : std::string(); }

}  // namespace quorvel::view
