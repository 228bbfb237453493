#pragma once
// The main screen over the city: opens and closes its bars and menus, enters
// the game from the head bar's showing, and keeps the last few notices for
// the message list, shown only while the city is the current scene.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "client/controller/Controller.h"

namespace quorvel::model {
class JunZhuModel;
}
namespace quorvel::view {
class MainLeftMenuView;
class MainMsgMenuView;
}  // namespace quorvel::view

namespace quorvel::controller {

class MainViewsController : public Controller {
 public:
  static constexpr size_t MaxMessages = 3;
  // The gift-code button shows for this long after the lord's creation.
  static constexpr int64_t JiHuoMaShowMs = 259200000;
  static constexpr int64_t ConsoleTouchMs = 500;

  explicit MainViewsController(std::string name = "MainViews");
  ~MainViewsController() override;

  // Opens the head bar (whose every showing enters the game), the resource
  // bar, the left menu and the gear, the message list when notices wait, and
  // the marquee.
  void showMainViews();
  // Closes all of them and hides the channel's floating button; the notices stay.
  void hideMainViews();
  // Keeps a non-empty text among the last three and, only while the city is
  // the current scene, plays the notice sound for it and opens or refreshes
  // the message list. While the lord's first entry is flagged, a checked
  // notice is dropped.
  void showMainMessage(const std::string& msg, bool checkFirstEnter = true);

  // The notices of this session, oldest first.
  const std::deque<std::string>& messages() const { return mState->messages; }

 protected:
  void initEventWatcher() override;

 private:
  // Null without the models (a controller tested on its own).
  std::shared_ptr<model::JunZhuModel> lord() const;
  bool inCity() const;
  void updateMainLeftMenu(view::MainLeftMenuView& menu);
  // Closes the list once no notice waits; otherwise shows one button per notice.
  void updateMainMessageMenu(view::MainMsgMenuView* list);
  void onBtnMsg(int index);
  // A touch on the resource bar held for at least ConsoleTouchMs opens the
  // debug console (in builds that have one).
  void onHeadBeginTouch();
  void onHeadEndTouch();
  // Opens the screen of the key when it is registered; traces otherwise.
  void openWhenRegistered(const std::string& key);

  struct State {
    std::deque<std::string> messages;
    // From the list's opening request to its closing: a notice before its
    // showing refreshes it instead of opening it again.
    bool msgMenuOpen = false;
    // When the touch on the resource bar began (device clock, ms); 0 for none.
    int64_t headTouchTime = 0;
  };
  PerSession<State> mState{this};
};

}  // namespace quorvel::controller
