#pragma once
// The whole client, headless on the manual clock, on the sample pack: the
// start-up road up to the hand-over to the login flow, with its settings in
// a folder of its own, and the stand-in server in the same process when a
// test wants one. The message boxes a test sees are recorded. With
// QV_ROAD_TRACE set, each test's trace goes to standard error at its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/Quorvel.h"
#include "peer/PeerOptions.h"
#include "platform/display/DisplayObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "support/PeerHarness.h"

namespace quorvel {
class Game;
namespace controller {
class LoginController;
}
namespace view {
class View;
class ViewManager;
}  // namespace view
namespace model {
class SystemModel;
}
}  // namespace quorvel

namespace e2e {

struct Box {
  std::string text;
  bool modal = true;
  int style = 1;
};

class GameRoot : public ::testing::Test {
 protected:
  GameRoot();
  ~GameRoot() override;

  // Starts the client and runs it until the server list has been read; the
  // current server then points at the stand-in server when there is one.
  void startClient();
  // The stand-in server playing the scenario (protobuf text), with options.
  void startServer(const std::string& scenario, peer::PeerOptions options = {});
  // The login flow's start, as the game root makes it after the server list.
  void showPrologue();

  // Runs the loop in 16 ms steps of the manual clock until pred holds (or
  // simMs of game time pass); loopback bytes get real time between steps.
  bool runUntil(const std::function<bool()>& pred, int64_t simMs = 20000);
  void run(int64_t simMs);
  // A touch that begins and ends on the middle of the object.
  void tap(const platform::display::DisplayObject& object);
  void tapControl(const std::string& viewKey, const std::string& controlName);
  std::shared_ptr<platform::display::DisplayObject> control(const std::string& viewKey,
                                                            const std::string& controlName);
  bool inStage(const std::string& viewKey) const;
  // Waits for the screen to be on the stage with its opening done.
  bool waitForView(const std::string& viewKey, int64_t simMs = 5000);

  // The message boxes the login flow asked for, as it traces them: those
  // shown, oldest first, and those dropped because a box was in use; brought
  // up to date by every run and tap.
  void readBoxes();
  std::vector<Box> boxes;
  std::vector<std::string> dropped;
  std::vector<std::string> boxTexts() const;
  // The text of the box in use, empty for none.
  std::string openBox() const;
  // Taps the open box's OK and waits until its action has run.
  void pressOk();
  std::string text(const std::string& key) const;
  // The city never finishes building: a login that succeeds stays at its screen.
  void holdTheCity();
  // The screen V while it is on the stage; null otherwise.
  template <typename V>
  V* screen() const {
    return dynamic_cast<V*>(inStageView(V::Key).get());
  }
  std::shared_ptr<quorvel::view::View> inStageView(const std::string& viewKey) const;

  quorvel::Game& game() const;
  quorvel::controller::LoginController& login() const;
  quorvel::view::ViewManager& views() const;
  quorvel::model::SystemModel& systemModel() const;

  platform::runtime::TraceCapture traces;
  std::shared_ptr<platform::runtime::ManualClock> clock =
      std::make_shared<platform::runtime::ManualClock>();
  platform::runtime::Runtime runtime{clock};
  std::unique_ptr<peertest::PeerHarness> server;
  std::unique_ptr<quorvel::Quorvel> app;
  std::filesystem::path settings;
  size_t mBoxLinesRead = 0;
  bool mCityHeld = false;
  int64_t touchTime = 0;
};

}  // namespace e2e
