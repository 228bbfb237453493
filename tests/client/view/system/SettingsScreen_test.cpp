/*
 * Drives the settings screen through the system controller as a player would and reads the outcome
 * from the places it should reach: the local store, the sound manager, the channel SDK, the
 * message box and the list of sent messages. The usual path is to store switches or flags, call
 * open(), tap a check or button, and compare. Opening and closing take simulated time, so the
 * tests call advance() before they look at a screen or box again. The sound manager reads its
 * switches when it is made, which is why the music test stores them before makeSound().
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/view/system/SheZhiView.h"
#include "client/view/system/SystemScreensFixture.h"
#include "platform/channel/ChannelSdk.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Check.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"

namespace system_screens_test {
namespace {

using quorvel::Constants::UserOneOff_GetActivationCodeGift;
using quorvel::view::SheZhiView;

class SettingsScreenTest : public SystemScreensFixture {
 protected:
  // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value. A
  // failed opening is recorded and the test runs on, and the v && part keeps the check itself from
  // dereferencing a null view.
  std::shared_ptr<SheZhiView> open() {
    system->showSheZhiView();
    advance(1000);
    auto v = view<SheZhiView>("SheZhi");
    EXPECT_TRUE(v && v->isOpen());
    return v;
  }
  // Gives nullopt for a key with no value, which the tests keep apart from a stored "false": an
  // untouched switch must leave its key unset.
  std::optional<std::string> stored(const std::string& key) { return store->getItem(key); }
};

TEST_F(SettingsScreenTest, ShowsTheStoredSwitchesOnUnlessStoredFalse) {
  struct Case {
    std::optional<std::string> music, audio, autoLogin;
    bool musicOn, audioOn, autoLoginOn;
  };
  // Just the exact text "false" turns a switch off. A missing value counts as on, and so does an
  // unexpected one: "yes" in the last row still gives autoLoginOn true.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, std::nullopt, true, true, true},
      {"false", "true", "false", false, true, false},
      {"true", "false", "yes", true, false, true},
  };
  for (const auto& c : cases) {
    system->saveLocalInfo("musicOn", c.music);
    system->saveLocalInfo("audioOn", c.audio);
    system->saveLocalInfo("autoLogin", c.autoLogin);
    auto v = open();
    EXPECT_EQ(v->isMusicOn(), c.musicOn);
    EXPECT_EQ(v->isAudioOn(), c.audioOn);
    EXPECT_EQ(v->isAutoLoginOn(), c.autoLoginOn);
    // Showing the stored state is no change of it.
    EXPECT_EQ(stored("musicOn"), c.music);
    EXPECT_EQ(stored("audioOn"), c.audio);
    // The screen is closed and given a second to go, so that open() in the next round shows it
    // anew with that round's values.
    views.closeView("SheZhi");
    advance(1000);
  }
}

TEST_F(SettingsScreenTest, ShowingFillsTheVersionAndTheButtonsAndEmptiesTheReport) {
  auto v = open();
  // Compared with the running descriptor instead of a literal, so a new version number needs no
  // change here.
  EXPECT_EQ(v->mLabel_Banben->text(),
            platform::runtime::Runtime::current().descriptor().versionNumber);
  EXPECT_FALSE(v->mChk_AutoLogin->visible);
  EXPECT_FALSE(v->mImg_DengLu->visible);
  EXPECT_TRUE(v->mBtn_UserCenter->visible);
  EXPECT_TRUE(v->mBtn_JiHuoMa->visible);
  // Leaves something to clear. Without typed text the check for an empty area after the second
  // opening would pass even if showing never emptied it.
  v->mTextArea_Bug->setText("typed");
  views.closeView("SheZhi");
  advance(1000);
  v = open();
  EXPECT_EQ(v->mTextArea_Bug->text(), "");
  EXPECT_EQ(views.getInStageView("SheZhi"), v);
  views.closeView("SheZhi");
  advance(1000);
  EXPECT_FALSE(views.isViewInStage("SheZhi"));
}

TEST_F(SettingsScreenTest, MusicSwitchIsStoredAndStartsOrStopsTheMusic) {
  system->saveLocalInfo("musicOn", std::string("false"));
  auto& sm = makeSound();
  // With the switch off nothing reaches the engine, yet the request is remembered: the tap further
  // down starts music_normal without a second call to play it.
  sm.playNormalBackgroundMusic();
  advance(500);
  EXPECT_TRUE(engine->plays.empty());

  auto v = open();
  EXPECT_FALSE(v->isMusicOn());
  tap(*v->mChk_Music);
  EXPECT_TRUE(v->isMusicOn());
  EXPECT_EQ(stored("musicOn"), "true");
  EXPECT_TRUE(sm.playBackGround());
  advance(1000);
  EXPECT_EQ(engine->playing("music_normal"), 1u);

  // Stopping has less time than starting: the engine is checked straight after the tap, which
  // itself advances 200 ms.
  tap(*v->mChk_Music);
  EXPECT_EQ(stored("musicOn"), "false");
  EXPECT_FALSE(sm.playBackGround());
  EXPECT_EQ(engine->playing("music_normal"), 0u);
}

TEST_F(SettingsScreenTest, SoundSwitchIsStoredAndTurnsTheEffectsOffAndOn) {
  auto& sm = makeSound();
  auto v = open();
  // The two taps below are read as off, then on, which holds only when the switch starts on. With
  // nothing stored it does.
  ASSERT_TRUE(v->isAudioOn());
  tap(*v->mChk_Audio);
  EXPECT_EQ(stored("audioOn"), "false");
  EXPECT_FALSE(sm.playAudioEffect());
  tap(*v->mChk_Audio);
  EXPECT_EQ(stored("audioOn"), "true");
  EXPECT_TRUE(sm.playAudioEffect());
  // The sound switch writes its own key alone, so the music key is still unset after two taps.
  EXPECT_EQ(stored("musicOn"), std::nullopt);
}

TEST_F(SettingsScreenTest, AutoLoginSwitchKeepsTheTokenOnlyWhileOn) {
  auto v = open();
  v->mChk_AutoLogin->setSelected(false);  // the check is hidden: only code reaches it
  EXPECT_EQ(stored("autoLogin"), "false");
  EXPECT_EQ(stored("token"), std::nullopt);
  v->mChk_AutoLogin->setSelected(true);
  EXPECT_EQ(stored("autoLogin"), "true");
  // These are the three bytes the fixture's sessionToken returns, stored as a raw string.
  // Switching on fetches and stores them, and switching off removes the key again instead of
  // leaving an empty value.
  EXPECT_EQ(stored("token"), std::string("\x01\x02\x03"));
  v->mChk_AutoLogin->setSelected(false);
  EXPECT_EQ(stored("token"), std::nullopt);
}

TEST_F(SettingsScreenTest, GiftCodeButtonShowsUntilTheLordRedeemsEvenWhileOpen) {
  // The flag is combined with another bit, so the button has to depend on the gift bit itself.
  // Comparing the whole number would fail here, and testing for nonzero would fail below, where 1
  // alone must leave the button visible.
  setOneOff(UserOneOff_GetActivationCodeGift | 1);
  auto v = open();
  EXPECT_FALSE(v->mBtn_JiHuoMa->visible);
  views.closeView("SheZhi");
  advance(1000);

  setOneOff(1);
  v = open();
  EXPECT_TRUE(v->mBtn_JiHuoMa->visible);
  // There is no reopening between this change and the check: the open screen has to follow the
  // model by itself.
  setOneOff(1 | UserOneOff_GetActivationCodeGift);  // the redemption's push
  EXPECT_FALSE(v->mBtn_JiHuoMa->visible);
}

TEST_F(SettingsScreenTest, ButtonsOpenHelpTheGiftCodeAndTheUserCentreAndReportNothing) {
  // The user centre is counted on the channel's SDK object, so the channel has to be started and
  // given time before sdk() is used.
  zarn->initSDK(nullptr);
  advance(100);
  ASSERT_TRUE(zarn->sdk());
  auto v = open();

  tap(*v->mBtn_UserCenter);
  EXPECT_EQ(zarn->sdk()->userCenterOpened(), 1);

  // Each screen opens over the settings screen, which the player taps again once it closed.
  for (auto [button, key] :
       {std::pair{v->mBtn_BangZhu.ptr(), "BangZhu"}, {v->mBtn_JiHuoMa.ptr(), "JiHuoMa"}}) {
    tap(*button);
    advance(1000);
    EXPECT_TRUE(views.isViewInStage(key));
    views.closeView(key);
    advance(1000);
  }

  v->mTextArea_Bug->setText("the city is on fire");
  tap(*v->mBtn_TiJiao);
  advance(1000);
  ASSERT_TRUE(box());
  EXPECT_EQ(box()->text(), text("InactiveModel"));
  EXPECT_EQ(box()->style(), quorvel::Constants::MsgBox_Yes);
  EXPECT_TRUE(box()->modalBackground());
  // The typed report gets a box in reply and nothing goes out to the server.
  EXPECT_TRUE(sent.empty());
}

TEST_F(SettingsScreenTest, ExitConfirmedShutsTheChannelDownThenTheApplication) {
  zarn->initSDK(nullptr);
  advance(100);
  auto v = open();
  // Cancelling comes first because confirming ends the session. The cancelled round must also
  // leave the exit button working, as the second round taps it again on the same open screen.
  for (bool confirm : {false, true}) {
    tap(*v->mBtn_TuiChu);
    advance(1000);
    ASSERT_TRUE(box());
    EXPECT_EQ(box()->text(), text("ExitGameTip"));
    EXPECT_EQ(box()->style(), quorvel::Constants::MsgBox_YesNo);
    EXPECT_TRUE(box()->modalBackground());
    // The box is refused through its close button, which has to count as a no.
    tap(confirm ? *box()->mBtn_Ok : *box()->btnClose());
    advance(1000);
    EXPECT_FALSE(box());
    if (!confirm) {
      EXPECT_FALSE(context.ctx.runtime().exitRequested());  // cancelled: nothing changes
      EXPECT_FALSE(zarn->sdk()->exited());
      EXPECT_TRUE(zarn->sdk()->floatButtonCreated());
    }
  }
  EXPECT_TRUE(zarn->sdk()->exited());
  EXPECT_TRUE(context.ctx.runtime().exitRequested());
  EXPECT_FALSE(zarn->sdk()->floatButtonCreated());
}

}  // namespace
}  // namespace system_screens_test
