#pragma once
// The main screen over the city: opens and closes its bars and menus (the
// bottom and right menus only from the gear), keeps them in step with the
// lord, the tasks, the army units and the lotteries, applies the level gates,
// routes every button to the controller that owns the feature, keeps the
// last few notices for the message list (shown only while the city is the
// current scene), and runs the daily sign-in and the three-days gift.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/utils/TextureHold.h"

namespace quorvel::model {
class JunZhuModel;
}
namespace quorvel::view {
class MainHeadView;
class MainSourceBarView;
class MainMenuView;
class MainRightMenuView;
class MainLeftMenuView;
class MainGearMenuView;
class MainMsgMenuView;
class QianDaoView;
class QianDaoLingJiangView;
class SanRiLiBaoView;
}  // namespace quorvel::view

namespace quorvel::controller {

class MainViewsController : public Controller {
 public:
  static constexpr size_t MaxMessages = 3;
  // The gift-code button shows for this long after the lord's creation.
  static constexpr int64_t JiHuoMaShowMs = 259200000;
  static constexpr int64_t ConsoleTouchMs = 500;
  static constexpr double TaskCompleteDelay = 1;

  explicit MainViewsController(std::string name = "MainViews");
  ~MainViewsController() override;

  // Opens the head bar (whose every showing enters the game), the resource
  // bar, the left menu and the gear, the message list when notices wait, the
  // operator's badge and the marquee.
  void showMainViews();
  // Folds the menus in, closes every view of the overlay and hides the
  // channel's floating button; the notices stay.
  void hideMainViews();
  // Keeps a non-empty text among the last three and, only while the city is
  // the current scene, plays the notice sound for it and opens or refreshes
  // the message list. While the lord's first entry is flagged, a checked
  // notice is dropped.
  void showMainMessage(const std::string& msg, bool checkFirstEnter = true);
  // The captured city's bonus line of the resource bar.
  void updateMainSourceView2();

  // The sign-in screen and a day's reward dialog.
  void showQianDaoView();
  void showQianDaoLingJiangView(int day);
  // The three-days gift, once its portraits are loaded.
  void showSanRiLiBaoView();

  // The notices of this session, oldest first.
  const std::deque<std::string>& messages() const { return mState->messages; }

 protected:
  void initEventWatcher() override;

 private:
  // Null without the models (a controller tested on its own).
  std::shared_ptr<model::JunZhuModel> lord() const;
  bool inCity() const;
  int64_t serverTime() const;
  void onModelChange(const Value::Record& data);

  // ---- refreshes: a record refreshes what its keys name, none the whole view
  void updateMainHeadView(const Value::Record* data = nullptr);
  void updateMainSourceView(const Value::Record* data = nullptr);
  void updateMainSourceView3();
  void updateMainSourceView4();
  void updateMainLeftMenuView();
  void updateMainLeftMenuView2();
  void updateMainMenuView(const Value::Record* data = nullptr);
  void updateRightMenuView();
  void updateMainMessageMenuView();
  void updateQianDaoView();
  void updateSanRiLiBaoView();

  // ---- the gear and its menus
  void cb_onBtnGear();
  void cb_onBtnPopUpClose();
  void showMainMenuView();
  void showRightMenuView();

  // ---- buttons
  void cb_onBtnMsg(int index);
  void cb_onBtnTask(int task);
  void cb_onBtnChuCheng();
  void cb_onBtnHuoYue();
  void cb_onHeadBeginTouch();
  void cb_onHeadEndTouch();
  void cb_onBtnQianDaoPuTong();
  void cb_onBtnQianDaoGaoJi(int day);
  void cb_onBtnSanRiLiBaoLingQu(int index);
  // Opens the screen of the key when it is registered; traces otherwise.
  void openWhenRegistered(const std::string& key);

  // What the overlay holds for one session; the views are reached on the
  // stage, these are only the marks the Parts keep beside them.
  struct State {
    std::deque<std::string> messages;
    // From the list's opening request to its closing: a notice before its
    // showing refreshes it instead of opening it again.
    bool msgMenuOpen = false;
    // The menus are folded out (the bottom menu's opening was asked).
    bool menusOut = false;
    // When the touch on the resource bar began (device clock, ms); 0 for none.
    int64_t headTouchTime = 0;
    // The gift's portraits, held from the request until the screen closes.
    utils::TextureHold giftTextures;
    // Tasks whose completion request is scheduled or in flight.
    std::vector<int> completing;
  };
  PerSession<State> mState{this};
  CostlyRequest::Answer loginGiftAnswer() const;
  CostlyRequest mLoginGift{this, "sign-in reward"};
  CostlyRequest mThreeDaysGift{this, "three-days gift"};
};

}  // namespace quorvel::controller
