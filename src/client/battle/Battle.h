#pragma once
// The battle script player: plays one battle script on the battle stage,
// command by command. Like commands are collected into a batch that an
// Execute runs together; every other step goes on from a delayed call, an
// animation's end or the fight flow's callback, so the player never waits.
// It reports each side's losses ("hurt", per batch of hits) and calls back
// once the End has run.
//
// Whatever goes wrong ends the fight rather than leaving it hanging: a
// script the player cannot play, a script error, a second callback from an
// animation: traced, the fight cleared, the end callback run once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/battle/BattleStage.h"
#include "platform/runtime/ListenerList.h"
#include "platform/runtime/Scope.h"

namespace quorvel::battle {

class Battle {
 public:
  // Where the playback of a loaded script stands.
  struct Playback {
    size_t commandCount = 0;
    size_t nextCommand = 0;
  };

  static Battle& instance();

  // What the player drives; both outlive every fight they serve.
  void setStage(BattleStage* stage) { mStage = stage; }
  void setFlow(BattleFlow* flow) { mFlow = flow; }

  // Plays a copy of the script. Refused (false, traced) while a fight
  // plays. Without a battle stage or with no army or command, nothing plays
  // and the end callback runs at once (traced).
  bool startBattle(const nlohmann::json& script, Done onBattleEnd = nullptr);
  // Skip: the next command taken is the last (the End).
  void stopBattle();
  // Takes the blocks off the stage, closes the duel, empties the lists.
  void clearBattle();
  // A restart: the pending steps and the end callback are dropped and the
  // lists emptied; nothing more of the fight runs.
  void reset();
  bool playing() const { return mPlaying; }

  // A side's loss over one batch of hits, negative.
  platform::runtime::Subscription onHurt(std::function<void(int side, int hurt)> fn) {
    return mHurt.add(std::move(fn));
  }
  // After the end callback.
  platform::runtime::Subscription onBattleEnd(std::function<void()> fn) {
    return mEnded.add(std::move(fn));
  }
  platform::runtime::Subscription onPKRound(std::function<void(int round)> fn) {
    return mPKRound.add(std::move(fn));
  }

  // Nothing until a script is loaded.
  std::optional<Playback> playback() const;
  const std::vector<ArmyBlockPtr>& side1() const { return mSide1; }
  const std::vector<ArmyBlockPtr>& side2() const { return mSide2; }

  static std::string getLeaderIcon(int id);
  static std::string getSoldierName(int armyType);

  Battle() = default;  // one for the run; tests make their own

 private:
  // The next step, after `seconds` (0: at once), from the place named.
  void next(double seconds, const char* place);
  // A continuation that an animation or the flow calls once.
  Done continuation(const char* place);
  void step();
  void take(const nlohmann::json& command);
  void runBatch();
  void runMoves();
  void runAttacks();
  void runHits();
  void runSkills();
  void runPKBegin();
  void fail(const std::string& why);
  void finish();
  // The block of the side's army number, or null (traced) when the side has
  // none, or the block is gone with its last figure.
  ArmyBlockPtr block(int side, int army, const char* what);
  std::vector<ArmyBlockPtr>& sideList(int side) { return side == 1 ? mSide1 : mSide2; }
  void createArmies(const nlohmann::json& script);
  void restack();

  BattleStage* mStage = nullptr;
  BattleFlow* mFlow = nullptr;
  std::vector<ArmyBlockPtr> mSide1, mSide2;
  nlohmann::json mCmds = nlohmann::json::array();
  size_t mIndex = 0;
  int mBatchKind = 0;
  std::vector<nlohmann::json> mBatch;
  Done mEnd;
  uint64_t mStepId = 0;
  bool mPlaying = false;
  bool mHasScript = false;
  // Every pending continuation of this fight.
  platform::runtime::Scope mSteps;
  platform::runtime::ListenerList<int, int> mHurt;
  platform::runtime::ListenerList<> mEnded;
  platform::runtime::ListenerList<int> mPKRound;
};

}  // namespace quorvel::battle
