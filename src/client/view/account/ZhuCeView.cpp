/*
 * Checks a registration form in two stages. updateZhuCeButton opens the register button on filled
 * inputs and a selected box; a press then goes through onBtnZhuCePressed to checkInputs, which
 * judges the contents, shows the result in icons and labels and lets onBtnZhuCe run if all passed.
 * initSubControls sets the limits and masking beforehand and hides the marks until the first
 * check.
 */
#include "client/view/account/ZhuCeView.h"

#include <initializer_list>
#include <regex>

#include "client/view/RedactedMark.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/display/text/Utf.h"
#include "platform/runtime/Trace.h"

namespace quorvel::view {

namespace {
template <typename C>
void setVisible(const Bound<C>& control, bool shown) {
  control->visible = shown;
}
void setIcon(const Bound<platform::ui::ImageLoader>& icon, bool passed) {
  icon->setSourceName(passed ? ZhuCeView::IconPassed : ZhuCeView::IconFailed);
}
bool holdsText(const Bound<platform::ui::TextInput>& input) { return !input->text().empty(); }
}  // namespace

ZhuCeView::ZhuCeView() : View(Key) {
  setModal(true);
  mTransitionIn = TRANSITION_NONE;
  mTransitionOut = TRANSITION_NONE;
}

bool ZhuCeView::isPhoneNumber(const std::string& text) {
  // Static, so the pattern is compiled once, at the first call. 14712345678 passes by the 47
  // branch and 18012345678 by the 8 branch, while 18412345678 fails because 4 is not in the last
  // set.
  static const std::regex pattern("^(1(([35][0-9])|(47)|[8][01236789]))\\d{8}$");
  return std::regex_match(text, pattern);
}

bool ZhuCeView::isPasswordLength(const std::string& text) {
  // Counting units rather than bytes matters outside ASCII: six common Chinese characters are 6
  // units and pass, though they take 18 bytes in UTF-8.
  const size_t units = platform::display::utf16Length(text);
  return units >= PasswordMinChars && units <= PasswordMaxChars;
}

void ZhuCeView::initSubControls() {
  // The inputs' rules are the screen's own, whatever the layout says.
  const auto prompt = platform::display::TextFormatRegistry::shared().find(PromptFormat);
  // A missing format is traced and the setup goes on; the inputs then keep the prompt format they
  // had.
  if (!prompt) platform::runtime::trace("view ZhuCe: no text format " + std::string(PromptFormat));
  auto setUp = [&prompt](platform::ui::TextInput* input, size_t maxChars, bool masked,
                         const char* promptText) {
    input->setMaxChars(maxChars);
    if (masked) input->setDisplayAsPassword(true);
    input->setPaddingTop(InputPaddingTop);
    input->setPrompt(promptText);
    if (prompt) input->setPromptFormat(*prompt);
  };
  setUp(&*mText_YongHuMing, PhoneNumberChars, false, "请输入手机号码");
  mText_YongHuMing->setRestrict("0-9");
  // The account is a phone number: never written out.
  markRedacted(*mText_YongHuMing);
  setUp(&*mText_MiMa, PasswordMaxChars, true, "请输入6位以上数字或英文密码");
  setUp(&*mText_MiMa2, PasswordMaxChars, true, "请再一次输入密码");
  using Shown = std::initializer_list<platform::display::DisplayObject*>;
  for (auto* shown : Shown{&*mImg_TiShi1, &*mImg_TiShi2, &*mImg_TiShi3, &*mLabel_YongHuMing,
                           &*mLabel_MiMa, &*mLabel_ChongFuMiMa})
    shown->visible = false;
  updateZhuCeButton();
}

void ZhuCeView::updateZhuCeButton() {
  mBtn_ZhuCe->setEnabled(mChk_JiZhu->isSelected() && holdsText(mText_YongHuMing) &&
                         holdsText(mText_MiMa) && holdsText(mText_MiMa2));
}

void ZhuCeView::onBtnZhuCePressed() {
  // checkInputs stands first so that the marks appear even when no callback is set.
  if (checkInputs() && onBtnZhuCe) onBtnZhuCe();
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
    // The repeat is compared only once the first password has a valid length. Otherwise both
    // password icons fail and just the length error shows, so the two password error labels never
    // appear together.
    const bool repeated = mText_MiMa2->text() == first;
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

std::string ZhuCeView::userName() const { return mText_YongHuMing->text(); }

std::string ZhuCeView::password() const { return mText_MiMa->text(); }

}  // namespace quorvel::view
