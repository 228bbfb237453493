#pragma once
// Raids: stores the raid messages in the raid model, joins raids, opens the
// raid screen and keeps its list and refresh button current, checks and
// sends the raid, shows the server's raid errors and refills the army units.
#include <cstdint>
#include <memory>
#include <string>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/arena/Hooks.h"
#include "client/controller/military/Boxes.h"
#include "platform/runtime/Subscription.h"

namespace xp::data {
class RobTarget;
class RobTargetList;
class SelfRobInfo;
class ReqResult;
}  // namespace xp::data
namespace quorvel::model {
class RobModel;
}

namespace quorvel::controller {

class RobController : public Controller {
 public:
  explicit RobController(std::string name = "Rob");
  ~RobController() override;

  void setBoxes(military::Boxes boxes) { mBoxes = std::move(boxes); }
  // Given hooks stand for the game's for good (a test's); else they come from the context.
  void setHooks(arena::Hooks hooks) {
    mHooks = std::move(hooks);
    mHooksGiven = true;
  }

  // Joins raids (nothing once joined); the next own raid info opens the screen.
  void enterRob();
  void showXinGongChengLueDiView();
  void refreshRobTragetList();
  void rob(int64_t target, bool isPlayer);
  bool isEntering() const { return mState->entering; }

  void updateSelfRobInfo(const ::xp::data::SelfRobInfo& info);
  void updateRobTarget(const ::xp::data::RobTarget& target);
  void updateRobTargetList(const ::xp::data::RobTargetList& list);
  void onReqResult(const ::xp::data::ReqResult& result);

  // The screen's handlers.
  void cb_onBtnShuaXin();
  void cb_onBtnLueDuo();
  void cb_onBtnBuBing();

 protected:
  void initEventWatcher() override;

 private:
  std::shared_ptr<model::RobModel> robModel() const;
  int64_t serverTime() const;
  int lordLevel() const;
  void storePlayer(const ::xp::data::RobTarget& target);
  void storeCamp(const ::xp::data::RobTarget& target);
  void updateList();
  void updateTargetPanel();
  void updateRefreshButton();
  void startRefreshTimer();

  struct State {
    bool entering = false;
    platform::runtime::Subscription refreshTimer;
    platform::runtime::Subscription refreshButtonCall;
  };
  PerSession<State> mState{this};
  military::Boxes mBoxes;
  arena::Hooks mHooks;
  bool mHooksGiven = false;
  CostlyRequest mRob{this, "raid"};
  CostlyRequest mRefresh{this, "new raid targets"};
};

}  // namespace quorvel::controller
