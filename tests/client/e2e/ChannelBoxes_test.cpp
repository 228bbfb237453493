// The distribution channel's questions to the player go through the game's
// own message box and screen manager when nothing else is set.
#include <gtest/gtest.h>

#include "client/Game.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/ZarnController.h"
#include "client/e2e/GameRoot.h"
#include "client/view/ViewManager.h"
#include "platform/channel/ChannelSdk.h"

namespace e2e {
namespace {

using platform::channel::ChannelSdk;

class ChannelBoxes : public GameRoot {
 protected:
  ~ChannelBoxes() override { ChannelSdk::setInitFails(false); }
};

TEST_F(ChannelBoxes, AFailedInitialisationAsksInTheMessageBoxAndItsOkTriesAgain) {
  ChannelSdk::setInitFails(true);
  startClient();
  showPrologue();
  ASSERT_TRUE(waitForView("TiShi"));
  EXPECT_EQ(openBox(), quorvel::controller::ZarnController::InitFailedText);
  EXPECT_FALSE(inStage("Prologue"));

  ChannelSdk::setInitFails(false);
  pressOk();
  EXPECT_TRUE(game().controllerManager()->zarnController()->isInitSucceeded());
  // The initialisation that was waiting goes on to the prologue.
  EXPECT_TRUE(waitForView("Prologue"));
}

TEST_F(ChannelBoxes, TheFloatingButtonWaitsWhileAFullScreenScreenIsOnTheStage) {
  startClient();
  showPrologue();
  ASSERT_TRUE(waitForView("Prologue"));
  auto zarn = game().controllerManager()->zarnController();
  ASSERT_TRUE(zarn->sdk());
  zarn->hideFlotButton();
  // The prologue covers the whole stage.
  ASSERT_TRUE(views().hasFullScreenViewInStage());
  zarn->showFlotButton();
  EXPECT_FALSE(zarn->isFloatBtnShow());
}

}  // namespace
}  // namespace e2e
