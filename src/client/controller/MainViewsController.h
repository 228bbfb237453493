#pragma once
// The main screen over the city: opens and closes its bars and menus, enters
// the game from the head bar's showing, and keeps the last few notices for
// the message list, shown only while the city is the current scene.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "client/controller/Controller.h"
#include "platform/runtime/Scope.h"

namespace quorvel::view {
class View;
class MainHeadView;
class MainSourceBarView;
class MainLeftMenuView;
class MainGearMenuView;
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

  const std::deque<std::string>& messages() const { return mMessages; }
  // The views while they are held (from their showing to their closing).
  view::MainLeftMenuView* mainLeftMenuView() const { return mMainLeftMenuView.get(); }
  view::MainMsgMenuView* mainMsgMenuView() const { return mMainMsgMenuView.get(); }

 protected:
  void initEventWatcher() override;

 private:
  void updateMainLeftMenuView2();
  void updateMainMessageMenuView();
  void cb_onBtnMsg(int index);
  void cb_onBtnChat();
  void cb_onBtnJiHuoMa();
  // A touch on the resource bar held for at least ConsoleTouchMs opens the
  // debug console (in builds that have one).
  void cb_onHeadBeginTouch();
  void cb_onHeadEndTouch();
  // Opens the screen of the key when it is registered; traces otherwise.
  void openWhenRegistered(const std::string& key, std::function<void(view::View&)> onShown);

  std::deque<std::string> mMessages;
  // When the touch on the resource bar began (device clock, ms); 0 for none.
  int64_t mMainHeadTouchTime = 0;
  std::shared_ptr<view::MainHeadView> mMainHeadView;
  std::shared_ptr<view::MainSourceBarView> mMainSourceBarView;
  std::shared_ptr<view::MainLeftMenuView> mMainLeftMenuView;
  std::shared_ptr<view::MainGearMenuView> mMainGearMenuView;
  std::shared_ptr<view::MainMsgMenuView> mMainMsgMenuView;
  // The screens' callbacks: they outlive a reset (a restart's forced close
  // must still let go of the held screens), not the controller.
  platform::runtime::Scope mViewCallbacks;
};

}  // namespace quorvel::controller
