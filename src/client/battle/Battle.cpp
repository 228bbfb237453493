/*
 * Plays a fight script as a chain of steps: startBattle() places the armies and copies the
 * commands, and step() takes the one at mIndex. A command hands a continuation to the stage, the
 * flow or a timer, and calling it takes the next command. Moves, attacks, hits, skills and duel
 * begins and ends are first gathered in mBatch, and an Execute command then runs them together.
 * mStepId ties a continuation to the step it was made in, so the chain cannot fork unnoticed. A
 * fight ends through finish(), also on an error, while reset() drops it silently.
 */
#include "client/battle/Battle.h"

#include <algorithm>
#include <memory>

#include "client/Constants.h"
#include "client/utils/CheckedIndex.h"
#include "client/utils/StringFomart.h"
#include "platform/display/CallLater.h"
#include "platform/runtime/Trace.h"

namespace quorvel::battle {

using nlohmann::json;
using platform::runtime::trace;
using namespace Constants;

namespace {

// A script's number; `fallback` when absent or not one.
double number(const json& record, const char* key, double fallback = 0) {
  if (!record.is_object()) return fallback;
  const auto it = record.find(key);
  return it != record.end() && it->is_number() ? it->get<double>() : fallback;
}

int integer(const json& record, const char* key, int fallback = 0) {
  return static_cast<int>(number(record, key, fallback));
}

bool flag(const json& record, const char* key) {
  if (!record.is_object()) return false;
  const auto it = record.find(key);
  return it != record.end() && it->is_boolean() && it->get<bool>();
}

// An absent side, or one other than 1, counts as side 2, so the result can index a two-entry array
// as side - 1 without a check.
int sideOf(const json& command) { return integer(command, "side") == 1 ? 1 : 2; }

bool collected(int kind) {
  return kind == BattleCmd_Move || kind == BattleCmd_Attack || kind == BattleCmd_Hit ||
         kind == BattleCmd_Skill || kind == BattleCmd_PKBegin || kind == BattleCmd_PKEnd;
}

// Counts the ends a batch waits for; `whenAll` runs once when the last
// comes, after every command has been started.
struct Pending {
  int count = 1;  // the start itself, released by started()
  std::function<void()> whenAll;
  void ended() {
    if (--count == 0 && whenAll) std::exchange(whenAll, nullptr)();
  }
};

}  // namespace

Battle& Battle::instance() {
  static Battle battle;
  return battle;
}

std::string Battle::getLeaderIcon(int id) {
  return id > 0 ? "head_" + utils::StringFomart::intToString(id, 3) : std::string();
}

// Types 1 and 2 trade places in the picture names: type 1 gives "soldiers02", type 2 gives
// "soldiers01", and type 3 stays "soldiers03".
std::string Battle::getSoldierName(int armyType) {
  const int n = armyType == 1 ? 2 : armyType == 2 ? 1 : armyType;
  return "soldiers0" + std::to_string(n);
}

// mHasScript stays set when a fight ends and falls only in reset(), so after a cleared fight this
// reports 0 commands at index 0 rather than nothing.
std::optional<Battle::Playback> Battle::playback() const {
  if (!mHasScript) return std::nullopt;
  return Playback{mCmds.size(), mIndex};
}

// False means refused, and onBattleEnd is then dropped uncalled. True can also mean that the fight
// is already over: without a scene, armies or commands, the callback and the end event have run
// before this returns.
bool Battle::startBattle(const json& script, Done onBattleEnd) {
  if (mPlaying) {
    trace("Battle.startBattle: a fight is playing; this one is refused");
    return false;
  }
  const auto list = [&](const char* key) {
    const auto it = script.is_object() ? script.find(key) : script.end();
    return it != script.end() && it->is_array() && !it->empty();
  };
  if (!mStage || !mFlow || !mStage->current() || !list("p1") || !list("p2") || !list("cmds")) {
    // Nothing to play: the fight ends here instead of never.
    trace(
        "Battle.startBattle: no battle scene, or a script without armies or commands; the "
        "fight ends at once");
    if (onBattleEnd) onBattleEnd();
    mEnded.dispatch("battleEnd", "");
    return true;
  }
  mEnd = std::move(onBattleEnd);
  mPlaying = true;
  mHasScript = true;
  createArmies(script);
  // Playing changes the script (banners shown, the list emptied): a copy is
  // played, so the fight's own script stays as it was built.
  mCmds = script["cmds"];
  mIndex = 0;
  mBatch.clear();
  mBatchKind = 0;
  next(0, "start");
  return true;
}

// Two orders are kept apart here. The side lists follow the script, because later commands name an
// army by its index in them; only the order of adding to the stage is sorted. Rows 0, 2, 1 are
// added as 2, 1, 0, and within a row the smaller column goes first.
void Battle::createArmies(const json& script) {
  mSide1.clear();
  mSide2.clear();
  struct Placed {
    ArmyBlockPtr block;
    int row, col;
  };
  std::vector<Placed> placed;
  for (int side : {1, 2}) {
    for (const auto& entry : script[side == 1 ? "p1" : "p2"]) {
      auto block = mStage->createArmy(integer(entry, "leader"), integer(entry, "soldier"),
                                      integer(entry, "num"), side);
      sideList(side).push_back(block);
      placed.push_back({block, integer(entry, "row"), integer(entry, "col")});
    }
  }
  // Back rows first, so that the nearer blocks are drawn over them.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.row != b.row ? a.row > b.row : a.col < b.col;
  });
  for (const auto& p : placed) mStage->addArmy(p.block, p.row, p.col);
}

void Battle::next(double seconds, const char* place) {
  Done go = continuation(place);
  // Without a delay the next step runs inside this call, so a run of collected commands nests one
  // step in another. The fight may have moved on, or ended, by the time next() returns.
  if (seconds <= 0) return go();
  mSteps += platform::display::callLater(seconds, std::move(go));
}

// Must be called while its own step is current, as it remembers mStepId. Made at 4, its first call
// raises the number to 5 and takes the next command; a second call, or one from another
// continuation made at 4, ends the fight through fail().
Done Battle::continuation(const char* place) {
  const uint64_t expected = mStepId;
  auto called = std::make_shared<bool>(false);
  return mSteps.guard([this, place, expected, called] {
    if (*called || expected != mStepId) {
      // A continuation called twice, or after another: the script's order
      // is lost.
      return fail(std::string("error execute script (") + place + ")");
    }
    *called = true;
    ++mStepId;
    trace("executeScript: " + std::string(place) + " step " + std::to_string(mStepId));
    step();
  });
}

void Battle::step() {
  if (mIndex >= mCmds.size()) return;
  // A copy, because handling the command can run further steps or end the fight, which empties
  // mCmds. The index moves on first, so that a nested step takes the following command and Execute
  // can step back to itself.
  const json command = mCmds[mIndex++];
  try {
    take(command);
  } catch (const std::exception& e) {
    fail(e.what());
  }
}

void Battle::take(const json& command) {
  const int kind = integer(command, "cmd");
  if (collected(kind)) {
    // Two moves followed by a hit with no Execute between them end up here; step() catches the
    // exception and ends the fight.
    if (mBatchKind != 0 && kind != mBatchKind && !mBatch.empty())
      throw std::runtime_error(
          "Battle script error: there are difference type of commands in a batch list.");
    mBatchKind = kind;
    mBatch.push_back(command);
    return next(0, "collect");
  }
  switch (kind) {
    case BattleCmd_Fight:
      throw std::runtime_error("Battle script error: to be implemented.");
    case BattleCmd_Execute: {
      const int round = integer(command, "round");
      if (round > 0 && mBatchKind != BattleCmd_PKBegin) {
        // The banner first; this Execute is taken again once it has shown.
        const size_t at = --mIndex;
        Done go = continuation("round");
        mFlow->onBattleRound(round, [this, at, round, go] {
          if (at < mCmds.size()) mCmds[at]["round"] = -round;
          go();
        });
        return;
      }
      return runBatch();
    }
    case BattleCmd_End:
      // No continuation is made here, so the chain of steps stops and only this timer leads on to
      // finish().
      mSteps += platform::display::callLater(0.5, mSteps.guard([this] { finish(); }));
      return;
    case BattleCmd_Wait:
      // An absent, zero or negative interval goes on at once.
      return next(number(command, "interval"), "wait");
    case BattleCmd_PKAttack:
      if (flag(command, "ko"))
        return mFlow->onBattlePKKO(sideOf(command), number(command, "hurt"), continuation("ko"));
      return mFlow->onBattlePKSkill(sideOf(command), integer(command, "skill"),
                                    number(command, "hurt"), continuation("blow"));
    case BattleCmd_PKRound:
      if (command.contains("round"))
        mPKRound.dispatch("battlePKRound", "", integer(command, "round"));
      return next(1, "duel round");
    case BattleCmd_PKResult: {
      const int winside = integer(command, "winside");
      if (command.contains("loserIndex")) {
        const int loser = winside == 1 ? 2 : 1;
        if (auto b = block(loser, integer(command, "loserIndex"), "the duel's loser"))
          b->setLeaderIcon(0);
      }
      return mFlow->onBattleResult(winside, continuation("duel result"));
    }
    case BattleCmd_StartEffect:
      return mStage->playFightStart(continuation("fight start"));
    case BattleCmd_Dialog:
      return mFlow->showKaiChangDongHuaView(continuation("dialogue"));
    default:
      trace("Battle: a command of kind " + std::to_string(kind) + " has no step; skipped");
      return next(0, "skip");
  }
}

void Battle::runBatch() {
  // The kind is cleared before the batch runs. A duel begin left standing here would suppress the
  // round banner of a later Execute that has nothing collected.
  const int kind = std::exchange(mBatchKind, 0);
  if (mBatch.empty()) return next(0.1, "empty batch");
  switch (kind) {
    case BattleCmd_Move:
      return runMoves();
    case BattleCmd_Attack:
      return runAttacks();
    case BattleCmd_Hit:
      return runHits();
    case BattleCmd_Skill:
      return runSkills();
    case BattleCmd_PKBegin:
      return runPKBegin();
    case BattleCmd_PKEnd:
      mBatch.clear();
      mFlow->closeBattlePKView();
      return next(0.1, "duel end");
    default:
      mBatch.clear();
      return next(0.1, "empty batch");
  }
}

// Null means that the caller skips this one command and carries on with the batch. Destroyed
// armies keep their place in the list during a fight, so the indexes of the others stay valid.
ArmyBlockPtr Battle::block(int side, int army, const char* what) {
  auto& list = sideList(side);
  const auto at = utils::checkedIndex(army, utils::IndexBase::Zero, list.size(), what);
  if (!at) return nullptr;
  ArmyBlockPtr b = list[*at];
  if (!b || b->destroyed()) {
    trace(std::string("Battle: ") + what + " names army " + std::to_string(army) + " of side " +
          std::to_string(side) + ", which is gone; skipped");
    return nullptr;
  }
  return b;
}

void Battle::runMoves() {
  const auto batch = std::exchange(mBatch, {});
  auto pending = std::make_shared<Pending>();
  pending->whenAll = mSteps.guard([this] {
    next(BattleStandAfterCmdInterval, "moves");
    restack();
  });
  for (const auto& c : batch) {
    auto b = block(sideOf(c), integer(c, "army"), "a move");
    if (!b) continue;
    const int row = integer(c, "row"), col = integer(c, "col");
    // A hidden block is put straight onto its cell instead of walking there, so it adds no end to
    // wait for.
    if (b->hidden() && row >= 0 && col >= 0) {
      mStage->addArmy(b, row, col);
      continue;
    }
    ++pending->count;
    const json ramps = c.contains("tweenParams") ? c["tweenParams"] : json::array();
    b->moveTo(row, col, number(c, "speed", BattleMoveSpeed), ramps,
              mSteps.guard([pending] { pending->ended(); }));
  }
  // Releases the count that Pending starts with. One walking block makes the count 2, this leaves
  // 1, and its arrival brings 0. When no block walks, this call itself goes on to the next step;
  // without it the fight would stop here.
  pending->ended();
}

void Battle::restack() {
  std::vector<ArmyBlockPtr> blocks;
  for (const auto* list : {&mSide1, &mSide2})
    for (const auto& b : *list)
      if (b && !b->destroyed() && !b->hidden()) blocks.push_back(b);
  // The lowest on screen, and at equal height the leftmost, is drawn on top.
  std::stable_sort(blocks.begin(), blocks.end(), [](const ArmyBlockPtr& a, const ArmyBlockPtr& b) {
    return a->stageY() != b->stageY() ? a->stageY() < b->stageY() : a->stageX() > b->stageX();
  });
  // Blocks at (x, y) of (10, 5), (20, 5) and (0, 9) are passed as (20, 5), (10, 5), (0, 9), the
  // topmost last.
  mStage->restack(blocks);
}

// Goes by time, not by the end of the animations: the blows start after 0.2 s and the next step
// comes at 0.6 s. Armies are looked up when the blows start, so one destroyed in between is
// skipped.
void Battle::runAttacks() {
  const auto batch = std::exchange(mBatch, {});
  mSteps += platform::display::callLater(0.2, mSteps.guard([this, batch] {
    for (const auto& c : batch) {
      const int side = sideOf(c);
      auto attacker = block(side, integer(c, "army"), "an attack");
      auto target = block(side == 1 ? 2 : 1, integer(c, "target"), "an attack's target");
      if (!attacker || !target) continue;
      // Held weakly, so that the callback does not keep the block alive if the block itself stores
      // it.
      std::weak_ptr<ArmyBlock> weak = attacker;
      attacker->playAttack([weak] {
        if (auto a = weak.lock(); a && !a->destroyed()) a->playStand();
      });
      attacker->playAttackEffect();
      target->playHitEffect(attacker->armyType());
    }
  }));
  next(0.6, "attacks");
}

// A block can owe two ends, one for its number and one for its deaths: hurt 50 with death 3 raises
// the count from 1 to 3. Losses are summed per side and sent once, so hits of 30 and 20 on side 1
// send 50.
void Battle::runHits() {
  const auto batch = std::exchange(mBatch, {});
  auto pending = std::make_shared<Pending>();
  auto anything = std::make_shared<bool>(false);
  pending->whenAll = mSteps.guard([this, anything] {
    // A batch that started nothing goes on like an empty one.
    next(*anything ? BattleStandAfterCmdInterval : 0.1, "hits");
  });
  int loss[2] = {0, 0};
  for (const auto& c : batch) {
    const int side = sideOf(c);
    auto b = block(side, integer(c, "army"), "a hit");
    if (!b) continue;
    const int hurt = integer(c, "hurt");
    const int death = integer(c, "death");
    Done end = mSteps.guard([pending] { pending->ended(); });
    if (hurt != 0) {
      loss[side - 1] += hurt;
      ++pending->count;
      *anything = true;
      b->popNumber(hurt, end);
    }
    if (death > 0) {
      ++pending->count;
      *anything = true;
      b->playDeath(death, end);
    }
  }
  for (int side : {1, 2})
    if (loss[side - 1] != 0) mHurt.dispatch("battleHurt", "", side, loss[side - 1]);
  pending->ended();
}

void Battle::runSkills() {
  const auto batch = std::exchange(mBatch, {});
  auto firstEnd = std::make_shared<bool>(false);
  // The fight goes on 0.5 s after the first effect ends, not the last. With three targets this is
  // called three times, and the later calls must do nothing, or they would set a second chain of
  // steps going.
  Done afterFirst = mSteps.guard([this, firstEnd] {
    if (std::exchange(*firstEnd, true)) return;
    next(0.5, "skills");
  });
  bool scheduled = false;
  for (const auto& c : batch) {
    if (!c.contains("effect") || !c.contains("pos") || !c["pos"].is_array()) continue;
    if (!mStage->current()) break;
    const int side = sideOf(c);
    auto caster = block(side, integer(c, "army"), "a skill");
    if (!caster) continue;
    caster->playSkillCastEffect();
    const std::string effect = "skill" + utils::StringFomart::intToString(integer(c, "effect"), 3);
    const int skillName = integer(c, "skillName");
    std::weak_ptr<ArmyBlock> weak = caster;
    for (const auto& target : c["pos"]) {
      scheduled = true;
      mSteps += platform::display::callLater(
          BattleEffectDelay,
          mSteps.guard([this, weak, side, skillName, effect, target, afterFirst] {
            mStage->playSkillName(skillName, side, nullptr);
            if (auto a = weak.lock(); a && !a->destroyed()) a->playAttack(nullptr);
            mSteps += platform::display::callLater(0.17, mSteps.guard([this] { mStage->shake(); }));
            const int row = integer(target, "row"), col = integer(target, "col");
            // A negative hurt stands for a miss, which shows a mark in place of the effect and
            // ignores the target's state. An absent hurt reads as 0 and so counts as a hit.
            const bool miss = integer(target, "hurt") < 0;
            if (miss)
              mStage->addMark("state_009", 4, row, col, afterFirst);
            else
              mStage->addEffect(effect, row, col, afterFirst);
            if (!miss && target.contains("state") && target["state"].is_string())
              mStage->addMark(target["state"].get<std::string>(), 1, row, col, nullptr);
          }));
    }
  }
  // With no target scheduled nothing will call afterFirst, so the script has to be moved on from
  // here.
  if (!scheduled) next(0.1, "empty skills");
}

void Battle::runPKBegin() {
  const auto batch = std::exchange(mBatch, {});
  if (batch.size() != 1)
    throw std::runtime_error("PK begin command cannot contain more then one cmd struct");
  const json duel = batch.front();
  // Made now and handed down through the opening, the view and the one second pause to the rush.
  // No other step may run in the meantime, or this continuation would be out of date and end the
  // fight.
  Done go = continuation("duel rush");
  mStage->playDuelStart(mSteps.guard([this, duel, go] {
    mFlow->showBattlePKView(duel);
    mSteps +=
        platform::display::callLater(1, mSteps.guard([this, go] { mFlow->onBattlePKRush(go); }));
  }));
}

// Jumps to the last command without cutting short the step under way: with 10 commands the index
// becomes 9, and the pending continuation takes that one next.
void Battle::stopBattle() {
  if (!mCmds.empty()) mIndex = mCmds.size() - 1;
}

void Battle::clearBattle() {
  // Without a current scene the armies and commands stay as they are; reset() empties them in
  // either case.
  if (!mStage || !mStage->current()) return;
  for (auto* list : {&mSide1, &mSide2})
    for (const auto& b : std::exchange(*list, {}))
      if (b && !b->destroyed()) mStage->removeArmy(b);
  if (mFlow) mFlow->closeBattlePKView();
  mCmds = json::array();
  mIndex = 0;
  mBatch.clear();
  mBatchKind = 0;
}

void Battle::finish() {
  clearBattle();
  mSteps.clear();
  // The callback may start the next fight, so mPlaying must fall first or startBattle() would
  // refuse it. mEnd is emptied before the call, so a callback stored by that new fight is kept.
  // The end event of this fight follows afterwards.
  mPlaying = false;
  if (auto callback = std::exchange(mEnd, nullptr)) callback();
  mEnded.dispatch("battleEnd", "");
}

// A broken script ends like a finished one: the end callback and event still come, so whoever
// waits for the fight is not left waiting.
void Battle::fail(const std::string& why) {
  trace("Battle: " + why + "; the fight ends here");
  // Whatever the stage shows of it goes too, not only when it is current.
  finish();
}

// Unlike finish(), this calls no end callback, sends no event and does not take the armies off the
// stage; it only forgets them.
void Battle::reset() {
  mSteps.clear();
  mEnd = nullptr;
  mPlaying = false;
  mHasScript = false;
  mSide1.clear();
  mSide2.clear();
  mCmds = json::array();
  mIndex = 0;
  mBatch.clear();
  mBatchKind = 0;
}

}  // namespace quorvel::battle
