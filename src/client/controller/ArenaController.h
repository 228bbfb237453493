#pragma once
// The arena: copies the arena messages into the arena model, opens and
// redraws the arena and top-ten screens, checks and sends the challenge, the
// claims and the two gold purchases, posts the rank-loss and rank-award
// notices, and hides the arena screen while a challenge's fight plays; the
// fight flow shows it again through showForBattle.
#include <memory>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/arena/Hooks.h"
#include "client/controller/military/Boxes.h"
#include "client/utils/TextureHold.h"

namespace xp::data {
class Arena;
class ArenaTop10;
class ArenaLoss;
class ArenaPlayer;
}  // namespace xp::data
namespace quorvel::model {
class ArenaModel;
}

namespace quorvel::controller {

class ArenaController : public Controller {
 public:
  static constexpr int RefreshArenaTargetsCost = 2;
  static constexpr int AddArenaTimesCost = 10;

  explicit ArenaController(std::string name = "Arena");
  ~ArenaController() override;

  void setBoxes(military::Boxes boxes) { mBoxes = std::move(boxes); }
  // Given hooks stand for the game's for good (a test's); else they come from the context.
  void setHooks(arena::Hooks hooks) {
    mHooks = std::move(hooks);
    mHooksGiven = true;
  }

  // Enters the arena (a hidden arena screen is only shown again).
  void showJingJiChangView();
  // After every fight: the hidden arena screen shows again.
  void showForBattle();
  void showJingJiChangPaiMingView();
  void getRankAward();
  void getScoreAward();
  // A change record of the arena model, or null for the whole model.
  void updateJingJiChangView(const utils::Value* change = nullptr);
  void updateJingJiChangView2();
  void updateJingJiChangPaiMingView();

  void updateArena(const ::xp::data::Arena& message);
  void updateArenaTop10(const ::xp::data::ArenaTop10& message);

  // The screen's buttons.
  void cb_onBtnShuaXin();
  void cb_onBtnZengJia();
  void cb_onBtnTiaoZhan();

  bool isPreloading() const { return mState->preloading; }

 protected:
  void initEventWatcher() override;

 private:
  std::shared_ptr<model::ArenaModel> arena() const;
  void buyWithGold(int cost, const char* tipKey, const google::protobuf::Message& request,
                   CostlyRequest& costly, CostlyRequest::Answer answer);
  void openArena();
  void updateArenaTarget(int slot, const ::xp::data::ArenaPlayer& player);
  static utils::Value::Record playerUpdate(const ::xp::data::ArenaPlayer& player, bool withPower);

  struct State {
    bool preloading = false;
    // The textures taken for one opening, released once: when that screen
    // closes, or at a restart, whichever comes first.
    utils::TextureHold preload;
  };
  PerSession<State> mState{this};
  military::Boxes mBoxes;
  arena::Hooks mHooks;
  bool mHooksGiven = false;
  CostlyRequest mRefresh{this, "new arena opponents"};
  CostlyRequest mAddTimes{this, "more arena challenges"};
  CostlyRequest mClaim{this, "arena award"};
  CostlyRequest mChallenge{this, "arena challenge"};
};

}  // namespace quorvel::controller
