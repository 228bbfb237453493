/*
 * Tests registration in two layers: the static checks of number and password on plain strings,
 * then the screen that applies them. On the screen, text goes into three inputs, a change of the
 * agreement box decides whether the register button is enabled, and a press marks each input and
 * calls the callback only when all three pass. The fixture opens the screen before each test and
 * counts those callbacks in registered.
 */
#include "client/view/account/ZhuCeView.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "client/view/PackLayoutHost.h"
#include "client/view/RedactedMark.h"
#include "client/view/ViewManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Check.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"

using quorvel::view::ZhuCeView;

namespace {

// The passing cases cover 130, 139, 150 and 159, 147 alone among the 14x numbers, and 180, 183,
// 186 and 189. The whole string must match, so a leading space or a trailing newline fails as
// surely as a missing digit.
TEST(ZhuCeChecks, PhoneNumberPattern) {
  struct Case {
    const char* number;
    bool passes;
  } cases[] = {
      {"13012345678", true},
      {"13912345678", true},
      {"15012345678", true},
      {"15912345678", true},
      {"14712345678", true},
      {"18012345678", true},
      {"18312345678", true},
      {"18612345678", true},
      {"18912345678", true},
      {"14612345678", false},  // 14 but not 147
      {"14812345678", false},
      {"18412345678", false},
      {"18512345678", false},
      {"12012345678", false},
      {"17012345678", false},
      {"23012345678", false},
      {"1301234567", false},    // ten digits
      {"130123456789", false},  // twelve
      {"", false},
      {"1301234567a", false},
      {" 13012345678", false},
      {"13012345678\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ZhuCeView::isPhoneNumber(c.number), c.passes) << c.number;
}

// The limits are 6 and 18: five characters fail, six and eighteen pass, nineteen fail.
TEST(ZhuCeChecks, PasswordLengthBothEndsIncluded) {
  struct Case {
    std::string password;
    bool passes;
  } cases[] = {
      {"", false},
      {"abcde", false},
      {"abcdef", true},
      {std::string(18, 'x'), true},
      {std::string(19, 'x'), false},
      {"!@# $%", true},        // only the length counts
      {"密码密码密码", true},  // six characters
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZhuCeView::isPasswordLength(c.password), c.passes) << c.password.size();
}

// The screen on its real layout, opened by key as the game registers it.
class ZhuCeScreen : public view_test::PackViewFixture {
 protected:
  // Runs before each test body. The callback is set through screen at once, so the key "ZhuCe" has
  // to yield a ZhuCeView.
  ZhuCeScreen() {
    screen = std::dynamic_pointer_cast<ZhuCeView>(views.openView("ZhuCe"));
    advance(300);
    screen->onBtnZhuCe = [this] { ++registered; };
  }
  // Writes the inputs without touching the agreement box, so the button's enabled state stays as
  // it was until the box next changes.
  void fill(const std::string& number, const std::string& password, const std::string& repeat) {
    screen->mText_YongHuMing->setText(number);
    screen->mText_MiMa->setText(password);
    screen->mText_MiMa2->setText(repeat);
  }
  void agree(bool on) { screen->mChk_JiZhu->setSelected(on); }
  // The event goes straight to the button's listeners, enabled or not. That lets tests which never
  // tick the agreement box still exercise the checks behind a press.
  void press() { screen->mBtn_ZhuCe->dispatchEventWith(platform::ui::EVENT_TRIGGERED); }
  static bool shown(const std::shared_ptr<platform::ui::Label>& label) { return label->visible; }
  // Folds visibility and picture into one string, so a mark that has its picture but is not shown
  // compares as "hidden".
  static std::string icon(const std::shared_ptr<platform::ui::ImageLoader>& img) {
    return img->visible ? img->sourceName() : "hidden";
  }

  quorvel::view::ViewManager views;
  std::shared_ptr<ZhuCeView> screen;
  int registered = 0;
};

TEST_F(ZhuCeScreen, BuiltFromItsLayoutWithTheInputsRulesAndNothingMarked) {
  ASSERT_TRUE(screen && screen->isOpen());
  EXPECT_TRUE(screen->modalBackground());
  auto& number = *screen->mText_YongHuMing;
  // Without the letter and the dash thirteen digits are left, 1391234567890, and the limit of
  // eleven cuts off the last two.
  number.setText("13a9-1234567890");
  EXPECT_EQ(number.text(), "13912345678");  // digits only, eleven at most
  EXPECT_FALSE(number.displayAsPassword());
  // Shown as typed, yet a phone number: no script prints it.
  EXPECT_TRUE(quorvel::view::isRedacted(number));
  for (auto* input : {screen->mText_MiMa.ptr().get(), screen->mText_MiMa2.ptr().get()}) {
    EXPECT_TRUE(input->displayAsPassword());
    EXPECT_TRUE(quorvel::view::isRedacted(*input));
    // Twenty-five characters are cut to eighteen, the longest password the length check accepts.
    input->setText(std::string(25, 'p'));
    EXPECT_EQ(input->text().size(), 18u);
    EXPECT_EQ(input->shownText(), std::string(18, '*'));
  }
  for (auto* input : {&number, screen->mText_MiMa.ptr().get(), screen->mText_MiMa2.ptr().get()})
    EXPECT_EQ(input->paddingTop(), 18);
  EXPECT_EQ(screen->mText_MiMa->prompt(), "请输入6位以上数字或英文密码");
  using Marks = std::initializer_list<platform::display::DisplayObject*>;
  for (auto* hidden :
       Marks{screen->mImg_TiShi1.ptr().get(), screen->mImg_TiShi2.ptr().get(),
             screen->mImg_TiShi3.ptr().get(), screen->mLabel_YongHuMing.ptr().get(),
             screen->mLabel_MiMa.ptr().get(), screen->mLabel_ChongFuMiMa.ptr().get()})
    EXPECT_FALSE(hidden->visible) << hidden->name;
}

TEST_F(ZhuCeScreen, RegisterButtonFollowsTheAgreementBoxNotTheTyping) {
  EXPECT_FALSE(screen->mBtn_ZhuCe->isEnabled());
  // The box changes while the inputs are empty, so the button stays off. Filling them afterwards
  // does not look at the box again, which is why it has to be unticked and ticked once more.
  agree(true);  // checked before anything is typed
  EXPECT_FALSE(screen->mBtn_ZhuCe->isEnabled());
  fill("13012345678", "secret1", "secret1");
  EXPECT_FALSE(screen->mBtn_ZhuCe->isEnabled());  // typing alone changes nothing
  agree(false);
  EXPECT_FALSE(screen->mBtn_ZhuCe->isEnabled());
  agree(true);
  EXPECT_TRUE(screen->mBtn_ZhuCe->isEnabled());
  screen->mText_MiMa2->setText("");
  // Emptying an input does not disable the button by itself; the toggle makes the screen look at
  // the inputs again.
  agree(false);
  agree(true);
  EXPECT_FALSE(screen->mBtn_ZhuCe->isEnabled());  // one input empty
}

// The third mark turns red whenever the password itself fails, even if the repeat matches it, as
// with "abc" and "abc". Its error label appears only for a valid password with a different repeat,
// such as "abcdef" and "abcdeg", so a short password shows one message and not two.
TEST_F(ZhuCeScreen, APressMarksEachInputAndRegistersOnlyWhenAllPass) {
  struct Case {
    const char* what;
    std::string number, password, repeat;
    std::string icon1, icon2, icon3;
    bool numberErr, passwordErr, repeatErr, registers;
  } cases[] = {
      {"all good", "13012345678", "abcdef", "abcdef", "Icon_DuiGou_green", "Icon_DuiGou_green",
       "Icon_DuiGou_green", false, false, false, true},
      {"bad number", "14612345678", "abcdef", "abcdef", "Icon_TanHao_red", "Icon_DuiGou_green",
       "Icon_DuiGou_green", true, false, false, false},
      {"short number", "1301234567", "abcdef", "abcdef", "Icon_TanHao_red", "Icon_DuiGou_green",
       "Icon_DuiGou_green", true, false, false, false},
      {"five characters", "13012345678", "abcde", "zzz", "Icon_DuiGou_green", "Icon_TanHao_red",
       "Icon_TanHao_red", false, true, false, false},
      {"eighteen", "13012345678", std::string(18, 'k'), std::string(18, 'k'), "Icon_DuiGou_green",
       "Icon_DuiGou_green", "Icon_DuiGou_green", false, false, false, true},
      {"mismatch", "13012345678", "abcdef", "abcdeg", "Icon_DuiGou_green", "Icon_DuiGou_green",
       "Icon_TanHao_red", false, false, true, false},
      {"empty", "", "", "", "Icon_TanHao_red", "Icon_TanHao_red", "Icon_TanHao_red", true, true,
       false, false},
      {"all wrong", "18512345678", "abc", "abc", "Icon_TanHao_red", "Icon_TanHao_red",
       "Icon_TanHao_red", true, true, false, false},
  };
  for (const auto& c : cases) {
    // The same screen serves all cases, so the count starts again here, and each press also has to
    // undo the marks left by the case before.
    registered = 0;
    fill(c.number, c.password, c.repeat);
    press();
    EXPECT_EQ(icon(screen->mImg_TiShi1.ptr()), c.icon1) << c.what;
    EXPECT_EQ(icon(screen->mImg_TiShi2.ptr()), c.icon2) << c.what;
    EXPECT_EQ(icon(screen->mImg_TiShi3.ptr()), c.icon3) << c.what;
    EXPECT_EQ(shown(screen->mLabel_YongHuMing.ptr()), c.numberErr) << c.what;
    EXPECT_EQ(shown(screen->mLabel_MiMa.ptr()), c.passwordErr) << c.what;
    EXPECT_EQ(shown(screen->mLabel_ChongFuMiMa.ptr()), c.repeatErr) << c.what;
    EXPECT_EQ(registered, c.registers ? 1 : 0) << c.what;
  }
}

TEST_F(ZhuCeScreen, ACorrectedRepeatClearsItsErrorAtTheNextPress) {
  // The two differ only in the last character, so number and password pass and the repeat alone
  // blocks the registration.
  fill("13012345678", "abcdef", "abcdeX");
  press();
  EXPECT_TRUE(shown(screen->mLabel_ChongFuMiMa.ptr()));
  EXPECT_EQ(registered, 0);
  screen->mText_MiMa2->setText("abcdef");
  EXPECT_TRUE(shown(screen->mLabel_ChongFuMiMa.ptr()));  // nothing changes until the press
  press();
  EXPECT_FALSE(shown(screen->mLabel_ChongFuMiMa.ptr()));
  EXPECT_EQ(icon(screen->mImg_TiShi3.ptr()), "Icon_DuiGou_green");
  EXPECT_EQ(registered, 1);
  EXPECT_EQ(screen->userName(), "13012345678");
  EXPECT_EQ(screen->password(), "abcdef");
}

TEST_F(ZhuCeScreen, TheAgreementButtonCallsItsCallback) {
  int shownAgreement = 0;
  screen->onBtnXieYi = [&] { ++shownAgreement; };
  screen->mBtn_XieYi->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
  EXPECT_EQ(shownAgreement, 1);
  EXPECT_EQ(registered, 0);
}

}  // namespace
