#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/view/RedactedMark.h"
#include "client/view/system/JiHuoMaView.h"
#include "client/view/system/SystemScreensFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/TextInput.h"

namespace system_screens_test {
namespace {

using quorvel::Constants::UserOneOff_GetActivationCodeGift;
using quorvel::view::JiHuoMaView;

constexpr int kGiftCodeType = 0x65024b;

class GiftCodeTest : public SystemScreensFixture {
 protected:
  std::shared_ptr<JiHuoMaView> open() {
    system->showJiHuoMaView();
    advance(1000);
    auto v = view<JiHuoMaView>("JiHuoMa");
    EXPECT_TRUE(v && v->isOpen());
    return v;
  }
  std::vector<std::string> sentCodes() const {
    std::vector<std::string> codes;
    for (const auto& m : sentOf<xp::req::GetActivationCodeGift>()) {
      EXPECT_EQ(m->type(), kGiftCodeType);
      codes.push_back(m->code());
    }
    return codes;
  }
};

TEST_F(GiftCodeTest, RedeemIsEnabledExactlyForTwelveCharactersAsTyped) {
  struct Case {
    std::string code;
    bool enabled;
  };
  const std::vector<Case> cases = {
      {"", false},
      {std::string(11, 'A'), false},
      {std::string(12, 'A'), true},
      {std::string(13, 'A'), false},
      {std::string(12, ' '), true},
      {"激活码激活码激活码激活码", true},  // twelve characters, 36 bytes
  };
  auto v = open();
  EXPECT_FALSE(v->mBtn_DuiHuan->isEnabled());  // at every build
  // The code is shown as typed, yet no script prints it.
  EXPECT_FALSE(v->mTextinput_HaoMa->displayAsPassword());
  EXPECT_TRUE(quorvel::view::isRedacted(*v->mTextinput_HaoMa));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    v->mTextinput_HaoMa->setText(c.code);
    EXPECT_EQ(v->mBtn_DuiHuan->isEnabled(), c.enabled);
    EXPECT_EQ(v->code(), c.code);
  }
}

TEST_F(GiftCodeTest, TheGiftIconIsTakenWhileTheScreenIsOpen) {
  const std::string icon = "Icon_item_3011_112x112";
  open();
  EXPECT_EQ(host.references[icon], 1);
  views.closeView("JiHuoMa");
  advance(1000);
  EXPECT_EQ(host.references[icon], 0);
}

TEST_F(GiftCodeTest, RedeemSendsTheCodeUnchangedOnceAndClosesTheScreen) {
  const std::string code = "  AB12 cd34 ";
  auto v = open();
  v->mTextinput_HaoMa->setText(code);
  tap(*v->mBtn_DuiHuan);
  EXPECT_EQ(sentCodes(), std::vector<std::string>{code});
  advance(1000);
  EXPECT_FALSE(v->isOpen());
  EXPECT_FALSE(views.isViewInStage("JiHuoMa"));
  // A late press after the closing sends nothing more.
  if (v->onBtnDuiHua) v->onBtnDuiHua();
  EXPECT_EQ(sentCodes().size(), 1u);
  for (const auto& line : traces.lines()) EXPECT_EQ(line.find(code), std::string::npos) << line;
}

TEST_F(GiftCodeTest, ASecondPressWhileTheScreenClosesSendsNothing) {
  auto v = open();
  v->mTextinput_HaoMa->setText(std::string(12, 'Q'));
  tap(*v->mBtn_DuiHuan);
  ASSERT_TRUE(v->isOpen());  // still closing
  EXPECT_FALSE(v->mBtn_DuiHuan->isEnabled());
  v->onBtnDuiHua();  // pressed however the button was reached
  EXPECT_EQ(sentCodes().size(), 1u);
  advance(1000);
  // The next opening starts afresh, but the first code is still unanswered:
  // a second one waits for its answer.
  v = open();
  v->mTextinput_HaoMa->setText(std::string(12, 'R'));
  EXPECT_TRUE(v->mBtn_DuiHuan->isEnabled());
  tap(*v->mBtn_DuiHuan);
  EXPECT_EQ(sentCodes().size(), 1u);
  EXPECT_TRUE(traces.contains("still in flight; this send is refused"));
  deliverReqResult(kGiftCodeType, 1);
  tap(*v->mBtn_DuiHuan);
  EXPECT_EQ(sentCodes().size(), 2u);
}

TEST_F(GiftCodeTest, NothingIsSentForALordWhoRedeemedOrForAnIncompleteCode) {
  auto v = open();
  v->mTextinput_HaoMa->setText("");
  ASSERT_TRUE(v->onBtnDuiHua);
  v->onBtnDuiHua();  // pressed however the button was reached
  v->mTextinput_HaoMa->setText(std::string(12, 'Z'));
  setOneOff(UserOneOff_GetActivationCodeGift);
  tap(*v->mBtn_DuiHuan);
  EXPECT_TRUE(sentCodes().empty());
  EXPECT_TRUE(v->isOpen());
}

TEST_F(GiftCodeTest, AnyGenericAnswerToAGiftCodeShowsInvalidActivationCode) {
  struct Case {
    int reqType, success;
    bool shown;
  };
  // A code that works is answered with its award, never with a generic
  // answer: whatever its success says, a generic answer is a refusal.
  const std::vector<Case> cases = {
      {kGiftCodeType, 0, true},
      {kGiftCodeType, 1, true},
      {kGiftCodeType, 7, true},
      {0x650242, 0, false},  // another request's answer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.reqType) + " " + std::to_string(c.success));
    deliverReqResult(c.reqType, c.success);
    advance(1000);
    ASSERT_EQ(box() != nullptr, c.shown);
    if (!box()) continue;
    EXPECT_EQ(box()->text(), text("InvalidActivationCode"));
    EXPECT_EQ(box()->style(), quorvel::Constants::MsgBox_Yes);
    tap(*box()->mBtn_Ok);
    advance(1000);
  }
}

}  // namespace
}  // namespace system_screens_test
