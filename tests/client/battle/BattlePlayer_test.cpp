// The battle script player on a stage of fakes and the manual clock: the
// batches and their timing, the losses it reports, the duel and round
// calls, skipping, and every way a fight ends exactly once.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/Constants.h"
#include "client/battle/Battle.h"
#include "client/objects/StageFixture.h"
#include "platform/display/CallLater.h"
#include "platform/runtime/Trace.h"

namespace {

using nlohmann::json;
using platform::display::callLater;
using quorvel::battle::ArmyBlock;
using quorvel::battle::ArmyBlockPtr;
using quorvel::battle::Battle;
using quorvel::battle::Done;
using namespace quorvel::Constants;

// Everything the fakes are asked, in order, with the clock's time.
struct Log {
  // Each entry is the clock's milliseconds, a space, then the text, as in "1500 s1.0 attack"; at()
  // reads the time back from the part before the first space.
  std::vector<std::string> lines;
  // Stays null until the fixture's constructor sets it; until then now() gives 0.
  platform::runtime::Runtime* runtime = nullptr;
  void add(const std::string& s) { lines.push_back(std::to_string(now()) + " " + s); }
  int64_t now() const { return runtime ? runtime->clock().nowMs() : 0; }
  // Counts by plain substring, so a short fragment gathers several kinds of line: "battleHurt"
  // counts the reports of both sides, "battleHurt 1 -87" just that one.
  size_t count(const std::string& fragment) const {
    size_t n = 0;
    for (const auto& l : lines) n += l.find(fragment) != std::string::npos;
    return n;
  }
  // The time of the first line holding the fragment; -1 without one.
  int64_t at(const std::string& fragment) const {
    for (const auto& l : lines)
      if (l.find(fragment) != std::string::npos) return std::stoll(l.substr(0, l.find(' ')));
    // No clock time is negative, so a caller can tell a missing line from one logged at 0.
    return -1;
  }
};

// The callback may be empty: the check inside the lambda lets a fake pass on whatever Done it was
// given. The caller adds the returned subscription to a scope, which holds the pending timer.
platform::runtime::Subscription after(double seconds, Done fn) {
  return callLater(seconds, [fn] {
    if (fn) fn();
  });
}

class FakeBlock : public ArmyBlock {
 public:
  // The scope is the stage's, not the block's own, so a timer a block has begun does not depend on
  // the block itself. Log and scope are held by reference and must outlive the block.
  FakeBlock(Log& log, std::string name, platform::runtime::Scope& scope)
      : mLog(log), mName(std::move(name)), mScope(scope) {}
  bool hidden() const override { return mHidden; }
  bool destroyed() const override { return mDestroyed; }
  int armyType() const override { return 1; }
  double stageX() const override { return col * 100; }
  double stageY() const override { return row * 100; }
  // A negative row or column hides the block and calls back at once, inside the call. Otherwise
  // the new cell is taken immediately and just the callback waits for the given seconds.
  void moveTo(int r, int c, double seconds, const json&, Done onEnd) override {
    mLog.add(mName + " move " + std::to_string(r) + "," + std::to_string(c));
    // A move to -1,-1 lands here: row and col keep their old values, and the speed is ignored.
    if (r < 0 || c < 0) {
      mHidden = true;
      return onEnd();
    }
    row = r, col = c;
    mScope += after(seconds, onEnd);
  }
  void playAttack(Done onEnd) override {
    mLog.add(mName + " attack");
    // The 1.5 s is longer than the 0.6 s after which the tests expect the next batch, so a player
    // that waited for the attack's end would be noticed.
    if (onEnd) mScope += after(1.5, onEnd);
  }
  void playStand() override {}
  void playAttackEffect() override {}
  void playHitEffect(int) override { mLog.add(mName + " hit effect"); }
  void playSkillCastEffect() override { mLog.add(mName + " casts"); }
  void popNumber(double hurt, Done onEnd) override {
    // The cast cuts off any fraction, so the log shows whole numbers with their sign.
    mLog.add(mName + " number " + std::to_string(static_cast<int>(hurt)));
    mScope += after(0.8, onEnd);
  }
  void playDeath(int count, Done onEnd) override {
    mLog.add(mName + " dies " + std::to_string(count));
    mScope += after(0.5, onEnd);
  }
  void setLeaderIcon(int figure) override { mLog.add(mName + " leader " + std::to_string(figure)); }
  // Lets a test take a block away in the middle of a fight; the object itself lives on in the
  // stage's blocks.
  void destroy() { mDestroyed = true; }
  void hide() { mHidden = true; }
  // Public because the stage's addArmy sets the cell directly, without a move.
  int row = 0, col = 0;

 private:
  Log& mLog;
  std::string mName;
  platform::runtime::Scope& mScope;
  bool mHidden = false;
  bool mDestroyed = false;
};

// Plays both the stage and the flow, writing to one log, so that the order of calls across the two
// interfaces can be compared.
class FakeStage : public quorvel::battle::BattleStage, public quorvel::battle::BattleFlow {
 public:
  explicit FakeStage(Log& log) : mLog(log) {}
  bool current() const override { return isCurrent; }
  ArmyBlockPtr createArmy(int, int, int, int side) override {
    // The count per side runs on through later fights on the same stage: with two blocks a side,
    // the second fight's first block of side 1 is "s1.2", not "s1.0".
    auto& n = mCount[side];
    auto b = std::make_shared<FakeBlock>(
        mLog, "s" + std::to_string(side) + "." + std::to_string(n++), scope);
    blocks[side].push_back(b);
    return b;
  }
  void addArmy(const ArmyBlockPtr& block, int row, int col) override {
    // The cast holds because the blocks given back to this stage are those createArmy made.
    auto* b = static_cast<FakeBlock*>(block.get());
    b->row = row, b->col = col;
    mLog.add("place " + std::to_string(row) + "," + std::to_string(col));
  }
  // Logs alone and leaves the block in blocks, so tests can still reach it after the fight.
  void removeArmy(const ArmyBlockPtr&) override { mLog.add("remove"); }
  void restack(const std::vector<ArmyBlockPtr>&) override { mLog.add("restack"); }
  void shake() override { mLog.add("shake"); }
  void addEffect(const std::string& effect, int, int, Done onEnd) override {
    mLog.add("effect " + effect);
    // An effect lasts 0.6 s and a mark 0.4 s; the difference lets the skill test tell which of
    // them the player waits for.
    scope += after(0.6, onEnd);
  }
  void addMark(const std::string& texture, double, int, int, Done onEnd) override {
    mLog.add("mark " + texture);
    scope += after(0.4, onEnd);
  }
  void playFightStart(Done onEnd) override {
    mLog.add("fight start");
    scope += after(0.5, onEnd);
  }
  void playDuelStart(Done onEnd) override {
    mLog.add("duel start");
    scope += after(0.5, onEnd);
  }
  // The callback is dropped, so a player that waited for the name to end would never go on.
  void playSkillName(int name, int side, Done) override {
    mLog.add("skill name " + std::to_string(name) + " side " + std::to_string(side));
  }
  // The flow.
  void onBattleRound(int round, Done onEnd) override {
    mLog.add("round " + std::to_string(round));
    scope += after(1, onEnd);
  }
  void showBattlePKView(const json&) override { mLog.add("duel view"); }
  void onBattlePKRush(Done onEnd) override {
    mLog.add("rush");
    scope += after(0.5, onEnd);
  }
  void onBattlePKSkill(int side, int, double, Done onEnd) override {
    mLog.add("blow " + std::to_string(side));
    // Calls back twice within the same call and without a timer, which is how a test breaks the
    // player's order on purpose.
    if (twiceBlow) {
      onEnd();
      return onEnd();
    }
    scope += after(1, onEnd);
  }
  void onBattlePKKO(int side, double, Done onEnd) override {
    mLog.add("ko " + std::to_string(side));
    scope += after(2.5, onEnd);
  }
  void onBattleResult(int winside, Done onEnd) override {
    mLog.add("result " + std::to_string(winside));
    scope += after(0.5, onEnd);
  }
  void closeBattlePKView() override { mLog.add("close duel"); }
  void showKaiChangDongHuaView(Done onEnd) override { scope += after(0.1, onEnd); }

  bool isCurrent = true;
  // Nothing sets it back, so a test that needs well-behaved blows must play them first.
  bool twiceBlow = false;
  std::map<int, std::vector<std::shared_ptr<FakeBlock>>> blocks;
  platform::runtime::Scope scope;

 private:
  Log& mLog;
  std::map<int, int> mCount;
};

// Ids run from 0 to n - 1, and the columns go round 1, 2, 3 in row 1; a fourth army would share
// the first one's cell.
json armies(int n) {
  json list = json::array();
  for (int i = 0; i < n; ++i)
    list.push_back({{"id", i}, {"row", 1}, {"col", 1 + i % 3}, {"soldier", 1}, {"num", 9}});
  return list;
}

// Adds the End command itself, so a test lists just what comes before it. The list is taken by
// value and the caller's copy stays as it was.
json script(json cmds, int perSide = 2) {
  cmds.push_back({{"cmd", BattleCmd_End}, {"win", true}});
  return {{"p1", armies(perSide)}, {"p2", armies(perSide)}, {"cmds", std::move(cmds)}};
}

json move(int side, int army, int row, int col, std::optional<double> speed = std::nullopt) {
  json m = {{"cmd", BattleCmd_Move}, {"side", side}, {"army", army}, {"row", row}, {"col", col}};
  // Without a speed the key is left out altogether, so the player's own duration applies; the move
  // test expects 1.5 s.
  if (speed) m["speed"] = *speed;
  return m;
}
// Closes a batch: the commands listed before it are played together.
const json Execute = {{"cmd", BattleCmd_Execute}};

// Joins a battle player to the fake stage and writes its signals into the same log as the stage's
// calls, so one list shows both what the player asked for and what it reported.
class BattlePlayerTest : public motion_test::StageFixture {
 protected:
  BattlePlayerTest() {
    // Comes first, so that all lines written from here on carry the clock's time.
    log.runtime = &runtime;
    battle.setStage(&stage);
    battle.setFlow(&stage);
    listening += battle.onHurt([this](int side, int hurt) {
      log.add("battleHurt " + std::to_string(side) + " " + std::to_string(hurt));
    });
    listening += battle.onBattleEnd([this] { log.add("battleEnd"); });
  }
  // Starts the script and notes the time; returns it.
  int64_t play(const json& s) {
    // Read before the start, because a script with nothing to play already calls back inside
    // startBattle.
    const int64_t start = log.now();
    EXPECT_TRUE(battle.startBattle(s, [this] { log.add("end callback"); }));
    return start;
  }
  // The log stands before the stage, which takes a reference to it, and the stage before the
  // battle, which is given its address. Members are destroyed in reverse, so the subscriptions go
  // first and the log outlives its users.
  Log log;
  FakeStage stage{log};
  Battle battle;
  platform::runtime::Scope listening;
  platform::runtime::TraceCapture traces;
};

}  // namespace

TEST_F(BattlePlayerTest, AScriptWithNothingToPlayEndsAtOnceAndMakesNoBlock) {
  for (const char* empty : {"p1", "p2", "cmds"}) {
    json s = script(json::array({Execute}));
    // For "cmds" this also takes away the End that script() added, leaving no command at all.
    s[empty] = json::array();
    log.lines.clear();
    // The clock is not advanced after this, so the callback must come within the start itself.
    play(s);
    EXPECT_EQ(log.count("end callback"), 1u) << empty;
    EXPECT_TRUE(stage.blocks.empty()) << empty;
  }
  // The script is a full one this time; just the missing battle scene ends it.
  stage.isCurrent = false;
  log.lines.clear();
  play(script(json::array({Execute})));
  EXPECT_EQ(log.count("end callback"), 1u) << "no battle scene";
}

TEST_F(BattlePlayerTest, AMoveBatchGoesOnAQuarterSecondAfterItsLastMove) {
  const int64_t start = play(script(json::array({move(1, 0, -1, -1, 0.1),
                                                 Execute,
                                                 move(1, 0, 2, 1),
                                                 move(1, 1, 0, 2),
                                                 move(2, 0, 3, 3),
                                                 Execute,
                                                 {{"cmd", BattleCmd_Wait}, {"interval", 0.5}}})));
  // 200 ms stops short of the 250 ms at which the second batch begins, so clearing the log here
  // leaves that batch whole.
  advance(200);
  ASSERT_TRUE(stage.blocks[1][0]->hidden());
  log.lines.clear();
  advance(5000);
  // The hidden block is put on its cell at once; the other two move 1.5 s.
  EXPECT_EQ(log.count("place 2,1"), 1u);
  EXPECT_EQ(log.count("restack"), 1u);
  const int64_t restacked = log.at("restack");
  // The hidden block's batch goes on after 0.25 s; then the 1.5 s moves.
  EXPECT_NEAR(static_cast<double>(restacked - start), 250 + 1500, 30);
  // After the restack come 250 ms before the next batch, the 500 ms Wait and 500 ms for the End:
  // 1250 ms in all.
  EXPECT_NEAR(static_cast<double>(log.at("battleEnd") - restacked), 250 + 500 + 500, 40);
  EXPECT_EQ(log.count("end callback"), 1u);
}

TEST_F(BattlePlayerTest, AttacksGoOnAfterPointSixSecondsAndHitsReportOneLossPerSide) {
  // Three of these add up to -87, the one loss expected for side 1.
  const json hit = {{"cmd", BattleCmd_Hit}, {"side", 1}, {"army", 0}, {"hurt", -29}, {"death", 0}};
  const int64_t start =
      play(script(json::array({{{"cmd", BattleCmd_Attack}, {"side", 1}, {"army", 0}, {"target", 1}},
                               Execute,
                               hit,
                               hit,
                               hit,
                               Execute})));
  advance(5000);
  EXPECT_NEAR(static_cast<double>(log.at("s2.1 hit effect") - start), 200, 20);
  // The hits start 0.6 s after the attacks, however long those last.
  EXPECT_NEAR(static_cast<double>(log.at("s1.0 number") - start), 600, 30);
  // The two counts work together: one report in all, and it is side 1's total, so no report per
  // hit and none for side 2.
  EXPECT_EQ(log.count("battleHurt"), 1u);
  EXPECT_EQ(log.count("battleHurt 1 -87"), 1u);
  // The number takes 800 ms, the pause after the batch 250 ms and the End 500 ms: 1550 ms.
  EXPECT_NEAR(static_cast<double>(log.at("battleEnd") - log.at("s1.0 number")), 800 + 250 + 500,
              40);
}

TEST_F(BattlePlayerTest, ASkillOfThreeTargetsShowsThreeNamesAndShakesAndGoesOnAfterTheFirstEffect) {
  // One target is hit for 10, one missed with -1 and one has a hurt of 0. The miss carries a state
  // too, to show that it is not drawn there.
  json pos = json::array({{{"row", 3}, {"col", 1}, {"hurt", 10}, {"state", "state_001"}},
                          {{"row", 3}, {"col", 2}, {"hurt", -1}, {"state", "state_001"}},
                          {{"row", 4}, {"col", 3}, {"hurt", 0}}});
  const int64_t start = play(script(json::array({{{"cmd", BattleCmd_Skill},
                                                  {"side", 2},
                                                  {"army", 1},
                                                  {"effect", 7},
                                                  {"skillName", 3},
                                                  {"pos", pos}},
                                                 Execute})));
  advance(6000);
  EXPECT_EQ(log.count("skill name 3 side 2"), 3u);
  EXPECT_EQ(log.count("shake"), 3u);
  // The first shake comes 170 ms after the targets' part of the skill, which starts at 1000 ms.
  EXPECT_NEAR(static_cast<double>(log.at("shake") - start), 1170, 30);
  // Effect 7 becomes "skill007", and it plays for the hurts 10 and 0; the miss gets a mark in its
  // place.
  EXPECT_EQ(log.count("effect skill007"), 2u);
  EXPECT_EQ(log.count("mark state_009"), 1u) << "the miss";
  EXPECT_EQ(log.count("mark state_001"), 1u) << "the state shows only where the skill hit";
  // The miss mark (0.4 s) ends first: 0.5 s later the End, 0.5 s after that.
  EXPECT_NEAR(static_cast<double>(log.at("battleEnd") - start), 1000 + 400 + 500 + 500, 40);
}

TEST_F(BattlePlayerTest, ADuelAndARoundBannerInTheirOrder) {
  // The duel start sits between two Executes of the same round 3, so the banner could wrongly show
  // twice.
  json begin = {{"cmd", BattleCmd_PKBegin}, {"head1", 1}, {"head2", 2}};
  play(script(json::array(
      {move(1, 0, 2, 1),
       {{"cmd", BattleCmd_Execute}, {"round", 3}},
       begin,
       {{"cmd", BattleCmd_Execute}, {"round", 3}},
       {{"cmd", BattleCmd_PKAttack}, {"side", 1}, {"skill", 2}, {"hurt", 30}},
       {{"cmd", BattleCmd_PKAttack}, {"side", 2}, {"skill", 2}, {"hurt", 30}, {"ko", true}},
       {{"cmd", BattleCmd_PKResult}, {"winside", 2}, {"loserIndex", 1}, {"ko", 1}},
       {{"cmd", BattleCmd_PKEnd}},
       Execute})));
  advance(15000);
  // Both lines must be there, since a missing one gives -1; two lines of the same millisecond
  // count as in order.
  auto before = [&](const std::string& a, const std::string& b) {
    return log.at(a) >= 0 && log.at(b) >= 0 && log.at(a) <= log.at(b);
  };
  EXPECT_EQ(log.count("round 3"), 1u) << "the banner shows once; a duel start shows none";
  EXPECT_TRUE(before("round 3", "s1.0 move 2,1")) << "the banner, then the moves";
  EXPECT_TRUE(before("duel start", "duel view"));
  EXPECT_NEAR(static_cast<double>(log.at("rush") - log.at("duel view")), 1000, 30);
  EXPECT_TRUE(before("blow 1", "ko 2"));
  // The winner is side 2 and loserIndex is 1, so the block is the second of side 1.
  EXPECT_EQ(log.count("s1.1 leader 0"), 1u) << "the loser's block loses its head";
  EXPECT_TRUE(before("result 2", "close duel"));
  EXPECT_EQ(log.count("end callback"), 1u);
}

TEST_F(BattlePlayerTest, TheEndClearsEverythingAndCallsBackOnceThenBattleEnd) {
  const json original = script(json::array({move(1, 0, 2, 1), Execute}));
  play(original);
  advance(5000);
  // Two sides of two blocks each.
  EXPECT_EQ(log.count("remove"), 4u);
  // The script holds no duel, yet the duel view is closed at the end all the same.
  EXPECT_EQ(log.count("close duel"), 1u);
  EXPECT_EQ(log.count("end callback"), 1u);
  // Times are whole milliseconds, so the + 1 lets both fall on the same one.
  EXPECT_LT(log.at("end callback"), log.at("battleEnd") + 1);
  EXPECT_TRUE(battle.side1().empty());
  // The playback object is still there after the end, just emptied.
  EXPECT_EQ(battle.playback()->commandCount, 0u);
  EXPECT_FALSE(battle.playing());
  // The move, the Execute and the End that script() added.
  EXPECT_EQ(original["cmds"].size(), 3u) << "the fight's own script is not consumed";
}

TEST_F(BattlePlayerTest, ASkipDuringARoundBannerRunsTheEndAfterItAndNotTheMoves) {
  play(script(json::array(
      {move(1, 0, 2, 1), {{"cmd", BattleCmd_Execute}, {"round", 1}}, move(1, 1, 2, 2), Execute})));
  // The banner lasts 1 s on this stage, so the skip at 300 ms falls in the middle of it.
  advance(300);
  ASSERT_EQ(log.count("round 1"), 1u);
  battle.stopBattle();
  advance(3000);
  // The spaces matter: a bare "move" would also match the "remove" lines of the end.
  EXPECT_EQ(log.count(" move "), 0u);
  EXPECT_EQ(log.count("end callback"), 1u);
}

TEST_F(BattlePlayerTest, ErrorsEndTheFightOnceWithItsCallback) {
  struct Case {
    const char* name;
    json cmds;
    const char* trace;
  };
  const json begin = {{"cmd", BattleCmd_PKBegin}};
  const Case cases[] = {
      {"two kinds in a batch",
       json::array({move(1, 0, 2, 1), {{"cmd", BattleCmd_Attack}, {"side", 1}, {"target", 0}}}),
       "there are difference type of commands in a batch list."},
      {"two duel starts", json::array({begin, begin, Execute}),
       "PK begin command cannot contain more then one cmd struct"},
      {"a fight command", json::array({{{"cmd", BattleCmd_Fight}}}), "to be implemented."},
  };
  // All cases use the same battle, so each one also shows that the fight before it left the player
  // ready to start. The traces are not cleared between them, which works because the messages
  // differ.
  for (const auto& c : cases) {
    log.lines.clear();
    play(script(c.cmds));
    advance(3000);
    EXPECT_EQ(log.count("end callback"), 1u) << c.name;
    EXPECT_TRUE(traces.contains(c.trace)) << c.name;
    EXPECT_FALSE(battle.playing()) << c.name;
  }
  // An animation calling back twice breaks the order: the fight ends once.
  stage.twiceBlow = true;
  log.lines.clear();
  // The stage answers this blow twice in one call, so the player gets a second end for a step
  // already finished.
  play(script(json::array({{{"cmd", BattleCmd_PKAttack}, {"side", 1}, {"hurt", 3}}})));
  advance(3000);
  EXPECT_EQ(log.count("end callback"), 1u);
  EXPECT_TRUE(traces.contains("error execute script"));
}

TEST_F(BattlePlayerTest, ARestartDropsEverythingOfTheFightAndASecondStartIsRefused) {
  play(script(json::array({move(1, 0, 2, 1), Execute})));
  // The first fight is still on its opening move, and the refusal must leave it untouched.
  EXPECT_FALSE(battle.startBattle(script(json::array({Execute}))));
  EXPECT_TRUE(traces.contains("a fight is playing"));
  // The 1.5 s move is still under way. Its timer belongs to the stage's scope, so its callback
  // comes after the reset and must wake nothing.
  advance(300);
  battle.reset();
  log.lines.clear();
  advance(5000);
  EXPECT_EQ(log.count("end callback"), 0u);
  EXPECT_EQ(log.count("battleEnd"), 0u);
  EXPECT_TRUE(battle.side1().empty());
  EXPECT_FALSE(battle.playing());
}

TEST_F(BattlePlayerTest, CommandsNamingABlockThatIsGoneAreSkipped) {
  play(script(json::array({{{"cmd", BattleCmd_Wait}, {"interval", 0.5}},
                           move(1, 1, 2, 2),
                           Execute,
                           {{"cmd", BattleCmd_Attack}, {"side", 2}, {"army", 0}, {"target", 1}},
                           Execute,
                           move(1, 7, 0, 0),
                           Execute})));
  advance(100);
  // The opening Wait lasts 500 ms, so at 100 ms the block goes before the command that moves it is
  // played.
  stage.blocks[1][1]->destroy();
  advance(5000);
  // Covers both the move of that block and the hit on it by side 2's attack. The "place" lines
  // carry no block name, so the setup adds nothing to this count.
  EXPECT_EQ(log.count("s1.1"), 0u);
  EXPECT_TRUE(traces.contains("names army 1 of side 1, which is gone"));
  EXPECT_TRUE(traces.contains("a move has no element 7")) << "an army number the side lacks";
  EXPECT_EQ(log.count("end callback"), 1u);
}
