/*
 * Turns a fight result into a JSON script: the starting blocks of both sides, one flat list of
 * commands and a summary of each leader. Builder first numbers the fighters and sets their running
 * troop and figure counts, then walks the rounds in order, appending moves, an optional duel,
 * skills, attacks and hits. Rounds name fighters by slot while commands name them by script index,
 * so these steps resolve each slot through fighter and leave out what has none. Execute commands
 * divide the list into batches, which makes the order of appending part of the result.
 */
#include "client/model/battle/BattleScriptBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "client/Constants.h"
#include "client/model/battle/FightResultModel.h"
#include "platform/runtime/Trace.h"

namespace quorvel::model {

namespace {

using nlohmann::json;
using namespace Constants;

// A block has nine figure places.
constexpr int FiguresPerBlock = 9;

// Reading past the end gives a default value, 0 for int, because lists that belong together, such
// as the skills and hurts of a duel, may differ in length.
template <typename T>
T at(const std::vector<T>& list, size_t i) {
  return i < list.size() ? list[i] : T{};
}

json command(int kind) { return json{{"cmd", kind}}; }

json wait(double seconds) {
  json c = command(BattleCmd_Wait);
  c["interval"] = seconds;
  return c;
}

class Builder {
 public:
  explicit Builder(FightResultModel& fight) : mFight(fight) {}

  json build() {
    json script;
    // Both entries calls must come before the rounds: they set the script index and the running
    // counts that moves, attacks and hits read. opening also needs them, as it marches the blocks
    // from the rows written here.
    script["p1"] = entries(mFight.p1Fighters(), BattleSideBlue);
    script["p2"] = entries(mFight.p2Fighters(), BattleSideRed);
    opening(script);
    int n = 0;
    for (const auto& round : mFight.rounds()) this->round(*round, ++n);
    json end = command(BattleCmd_End);
    // Side 1 won; the fight result reads its winner back from this.
    end["win"] = mFight.winner() == BattleSideBlue;
    mCmds.push_back(std::move(end));
    script["p1Leader"] = leader(BattleSideBlue);
    script["p2Leader"] = leader(BattleSideRed);
    script["cmds"] = std::move(mCmds);
    return script;
  }

 private:
  // Returns null for a slot without a fighter, after tracing what named it; callers must test the
  // result and drop their command.
  FighterModel* fighter(int side, int slot, const char* what) const {
    FighterModel* f = side == BattleSideBlue ? mFight.p1Fighter(slot) : mFight.p2Fighter(slot);
    if (!f)
      platform::runtime::trace(std::string("battle script: ") + what + " names slot " +
                               std::to_string(slot) + " of side " + std::to_string(side) +
                               ", which holds no fighter; left out");
    return f;
  }

  json entries(const FightResultModel::Fighters& side, int sideNo) {
    json list = json::array();
    for (size_t i = 0; i < side.size(); ++i) {
      FighterModel& f = *side[i];
      f.tmpArmyNum = f.armyNum();
      f.tmpSoldierModelNum = FiguresPerBlock;
      f.scriptIndex = static_cast<int>(i);
      const auto cell = sideNo == BattleSideBlue ? FightResultModel::p1GridIndexToPos(f.index())
                                                 : FightResultModel::p2GridIndexToPos(f.index());
      json entry;
      entry["id"] = i;
      // Blocks start one row behind their real cell and opening marches them in: a blue cell in
      // row 2 is written as 1, a red cell in row 4 as 5.
      entry["row"] = sideNo == BattleSideBlue ? cell.row - 1 : cell.row + 1;
      entry["col"] = cell.col;
      entry["soldier"] = f.armyType();
      entry["num"] = FiguresPerBlock;
      if (f.general() != 0) entry["leader"] = f.generalFigure();
      list.push_back(std::move(entry));
    }
    return list;
  }

  void opening(const json& script) {
    mCmds.push_back(wait(0.5));
    for (const auto& e : script["p1"])
      mCmds.push_back(move(BattleSideBlue, e["id"], e["row"].get<int>() + 1, e["col"], 1.0));
    for (const auto& e : script["p2"]) {
      json m = move(BattleSideRed, e["id"], e["row"].get<int>() - 1, e["col"], 1.0);
      // The back row starts off the grid: it fades in as it marches.
      if (e["row"].get<int>() > 5)
        m["tweenParams"] = json::array({{{"property", "alpha"}, {"from", 0.2}, {"to", 1}}});
      mCmds.push_back(std::move(m));
    }
    // The marches of both sides precede a single Execute, so they form one batch.
    mCmds.push_back(command(BattleCmd_Execute));
    mCmds.push_back(command(BattleCmd_StartEffect));
    mCmds.push_back(wait(0.2));
  }

  static json move(int side, const json& army, int row, const json& col,
                   std::optional<double> speed = std::nullopt) {
    json m = command(BattleCmd_Move);
    m["side"] = side;
    m["army"] = army;
    m["row"] = row;
    m["col"] = col;
    if (speed) m["speed"] = *speed;
    return m;
  }

  // Movement comes first, then the duel, the strikes and the losses, with an Execute between the
  // stages. The round number sits only on the Execute that closes the moves.
  void round(const RoundModel& r, int n) {
    moves(r.p1ArmyActions(), BattleSideBlue);
    moves(r.p2ArmyActions(), BattleSideRed);
    json execute = command(BattleCmd_Execute);
    execute["round"] = n;
    mCmds.push_back(std::move(execute));
    if (r.pkRound()) duel(*r.pkRound());
    skillsAndAttacks(r);
    hits(r.p1ArmyActions(), BattleSideBlue);
    hits(r.p2ArmyActions(), BattleSideRed);
    mCmds.push_back(command(BattleCmd_Execute));
  }

  void moves(const RoundModel::Actions& actions, int side) {
    for (const auto& a : actions) {
      if (!a->needMove()) continue;
      if (FighterModel* f = fighter(side, a->index(), "a move"))
        mCmds.push_back(move(side, f->scriptIndex, a->row(), a->col()));
    }
  }

  // The blow's kind on the duel view: 2 plain; a special blow by the
  // striking general's type.
  static int blowKind(int flag, int generalType) {
    // A flag of 0 is plain whatever the type. For special blows type 2 gives 4 and type 3 gives 3,
    // so the type cannot be passed on as the kind.
    if (flag == 0) return 2;
    switch (generalType) {
      case 1:
        return 1;
      case 2:
        return 4;
      case 3:
        return 3;
      default:
        return 2;
    }
  }

  void duel(const PkRoundModel& d) {
    FighterModel* g1 = fighter(BattleSideBlue, d.p1GeneralIndex(), "a duel");
    FighterModel* g2 = fighter(BattleSideRed, d.p2GeneralIndex(), "a duel");
    // Without both generals nothing of the duel is written, not even its begin command, and the
    // round goes on with skills and attacks.
    if (!g1 || !g2) return;
    json begin = command(BattleCmd_PKBegin);
    auto general = [&](FighterModel& g, const std::string& n) {
      begin["head" + n] = g.generalFigure();
      begin["name" + n] = g.generalName();
      begin["lv" + n] = g.generalLv();
      begin["hp" + n] = g.hp();
      begin["force" + n] = g.force();
      begin["stren" + n] = g.stren();
    };
    general(*g1, "1");
    general(*g2, "2");
    mCmds.push_back(std::move(begin));
    mCmds.push_back(command(BattleCmd_Execute));

    struct Striker {
      int side;
      const std::vector<int>& skills;
      const std::vector<int>& hurts;
      int type;
    };
    const Striker one{BattleSideBlue, d.p1Skill, d.p1Hurt, g1->generalType()};
    const Striker two{BattleSideRed, d.p2Skill, d.p2Hurt, g2->generalType()};
    const Striker& first = d.firstSide() == BattleSideRed ? two : one;
    const Striker& second = d.firstSide() == BattleSideRed ? one : two;
    auto blow = [&](const Striker& s, size_t i) {
      // i must lie inside skills, which the calls below ensure; hurts may be shorter, and a
      // missing or non-positive hurt writes no blow.
      const int hurt = at(s.hurts, i);
      if (hurt <= 0) return;
      json attack = command(BattleCmd_PKAttack);
      attack["side"] = s.side;
      attack["skill"] = blowKind(s.skills[i], s.type);
      attack["hurt"] = hurt;
      mCmds.push_back(std::move(attack));
      // Kept as an index because appending more commands may move the stored ones.
      lastBlow = mCmds.size() - 1;
      lastSide = s.side;
      mCmds.push_back(wait(0.5));
    };
    // Cleared for each duel, so that one without blows cannot mark a blow from an earlier round.
    lastBlow = SIZE_MAX;
    // Blows alternate while both sides have one, then the opener may add one more: 3 skills
    // against 2 give first, second, first, second, first.
    const size_t both = std::min(first.skills.size(), second.skills.size());
    for (size_t i = 0; i < both; ++i) {
      blow(first, i);
      blow(second, i);
    }
    if (first.skills.size() > both) blow(first, both);
    // The last blow knocks out when the side knocked out is the other one.
    if (lastBlow != SIZE_MAX) mCmds[lastBlow]["ko"] = d.ko() != 0 && d.ko() != lastSide;

    json result = command(BattleCmd_PKResult);
    result["winside"] = d.winner();
    result["loserIndex"] = d.winner() == BattleSideRed ? g1->scriptIndex : g2->scriptIndex;
    result["ko"] = d.ko();
    mCmds.push_back(std::move(result));
    mCmds.push_back(command(BattleCmd_PKEnd));
    mCmds.push_back(command(BattleCmd_Execute));
    mCmds.push_back(wait(1));
  }

  void skillsAndAttacks(const RoundModel& r) {
    json attacks = json::array();
    json skills[2] = {json::array(), json::array()};
    auto walk = [&](const RoundModel::Actions& actions, int side) {
      const int enemy = side == BattleSideBlue ? BattleSideRed : BattleSideBlue;
      for (const auto& a : actions) {
        if (a->attack() == 0) continue;
        FighterModel* self = fighter(side, a->index(), "an attack");
        // attack counts slots from 1 and keeps 0 for none, so 4 means enemy slot 3. Without a
        // target the skill is dropped too, since it is read only after the attack is written.
        FighterModel* target = self ? fighter(enemy, a->attack() - 1, "an attack") : nullptr;
        if (!target) continue;
        json attack = command(BattleCmd_Attack);
        attack["side"] = side;
        attack["army"] = self->scriptIndex;
        attack["target"] = target->scriptIndex;
        attacks.push_back(std::move(attack));
        if (a->skill() == 0 || a->skillTarget().empty()) continue;
        json skill = command(BattleCmd_Skill);
        skill["side"] = side;
        skill["army"] = self->scriptIndex;
        skill["effect"] = a->skillEffect();
        skill["skillName"] = a->skillName();
        const std::string state = a->skillStateIconName();
        json pos = json::array();
        for (size_t i = 0; i < a->skillTarget().size(); ++i) {
          json cell{{"row", a->skillTarget()[i].row},
                    {"col", a->skillTarget()[i].col},
                    {"index", at(a->skillTargetIndex, i)},
                    {"hurt", at(a->skillTargetHurt, i)}};
          if (!state.empty()) cell["state"] = state;
          pos.push_back(std::move(cell));
        }
        skill["pos"] = std::move(pos);
        json& list = skills[side == BattleSideBlue ? 0 : 1];
        // Each skill is followed by its own Execute, so a side's list holds skills at even
        // positions and Execute at odd ones. Pairing the two lists by position below therefore
        // puts skill beside skill.
        list.push_back(std::move(skill));
        list.push_back(command(BattleCmd_Execute));
      }
    };
    walk(r.p1ArmyActions(), BattleSideBlue);
    walk(r.p2ArmyActions(), BattleSideRed);
    attacks.push_back(command(BattleCmd_Execute));

    // The k-th skills of both sides play together, in one batch.
    const json& a = skills[0];
    const json& b = skills[1];
    const size_t both = std::min(a.size(), b.size());
    for (size_t i = 0; i < both; ++i) {
      mCmds.push_back(a[i]);
      mCmds.push_back(b[i]);
      mCmds.push_back(command(BattleCmd_Execute));
    }
    const json& longer = a.size() > b.size() ? a : b;
    for (size_t i = both; i < longer.size(); ++i) {
      mCmds.push_back(longer[i]);
      mCmds.push_back(command(BattleCmd_Execute));
    }
    // Attacks are collected apart and appended only here, so those of both sides follow all skills
    // and share one batch.
    for (auto& c : attacks) mCmds.push_back(std::move(c));
  }

  void hits(const RoundModel::Actions& actions, int side) {
    for (const auto& a : actions) {
      const int hurt = a->hurt();
      if (hurt == 0) continue;
      FighterModel* f = fighter(side, a->index(), "a hit");
      if (!f || f->tmpArmyNum <= 0) continue;
      if (hurt < 0) {
        platform::runtime::trace("battle script: a hit of " + std::to_string(hurt) +
                                 " troops on slot " + std::to_string(a->index()) + " of side " +
                                 std::to_string(side) + " would add troops; left out");
        continue;
      }
      // More than the troops left takes what is left, and every figure.
      const int left = std::max(f->tmpArmyNum - hurt, 0);
      f->tmpArmyNum = left;
      // The figures due are the remaining share of nine, rounded down. With 1000 troops, a hit of
      // 300 leaves 700: 9 * 700 / 1000 is 6.3, so 6 stay and 3 fall. A further hit of 650 leaves
      // 50, whose share is 0; 5 of the 6 fall and one stays. A next hit of 100 empties the block
      // and takes that last figure.
      const int share = f->armyNum() > 0
                            ? static_cast<int>(std::trunc(FiguresPerBlock *
                                                          static_cast<double>(left) / f->armyNum()))
                            : 0;
      int dead = f->tmpSoldierModelNum - share;
      if (left == 0)
        dead = f->tmpSoldierModelNum;
      else if (dead >= f->tmpSoldierModelNum)
        dead = f->tmpSoldierModelNum - 1;  // the last figure stays while troops remain
      dead = std::max(dead, 0);
      f->tmpSoldierModelNum -= dead;
      json hit = command(BattleCmd_Hit);
      hit["side"] = side;
      hit["army"] = f->scriptIndex;
      // The command carries the full reported loss, negated, even when fewer troops were left: a
      // hit of 100 on 50 troops gives -100.
      hit["hurt"] = -hurt;
      hit["death"] = dead;
      mCmds.push_back(std::move(hit));
    }
  }

  json leader(int side) const {
    const bool one = side == BattleSideBlue;
    return json{{"id", one ? mFight.p1Leader() : mFight.p2Leader()},
                {"name", one ? mFight.p1LeaderName() : mFight.p2LeaderName()},
                {"icon", one ? mFight.p1LeaderHeaderIcon() : mFight.p2LeaderHeaderIcon()},
                {"level", one ? mFight.p1LeaderLv() : mFight.p2LeaderLv()},
                {"loss", one ? mFight.p1LossArmy() : mFight.p2LossArmy()},
                {"totalArmy", one ? mFight.p1ArmyNum() : mFight.p2ArmyNum()}};
  }

  FightResultModel& mFight;
  json mCmds = json::array();
  // The duel's last blow written so far, and its side.
  size_t lastBlow = SIZE_MAX;
  int lastSide = 0;
};

}  // namespace

// Takes a non-const fight because it overwrites the script index and running counts of its
// fighters; those are set anew at the start, so a repeated call begins with full blocks again.
json makeScript(FightResultModel& fight) { return Builder(fight).build(); }

}  // namespace quorvel::model
